/*
 * Enters the toolkit's concrete component types, from canvases and text to controls, lists and
 * mesh effects, in the ComponentRegistry through one explicit call. The many includes are here
 * because Register is instantiated on each class.
 */
#include "runtime/ui/UiComponents.h"

#include "runtime/core/Serialization.h"
#include "runtime/ui/Animator.h"
#include "runtime/ui/Camera.h"
#include "runtime/ui/Dropdown.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/MeshEffects.h"
#include "runtime/ui/Physics2D.h"
#include "runtime/ui/ScrollLists.h"
#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Text.h"

namespace rt {

// Nothing here registers itself at static initialization, so this has to run before anything looks
// these types up in the registry. A new concrete component needs its own line. Shared bases such
// as Selectable and LayoutGroup are left out: they carry no RT_COMPONENT, and their fields reach
// the registered classes by inheritance, as with Button or GridLayoutGroup.
void RegisterUiComponents() {
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<CanvasGroup>();
    ComponentRegistry::Register<RectMask2D>();
    ComponentRegistry::Register<Mask>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<TextSizeGroup>();
    ComponentRegistry::Register<LayoutElement>();
    ComponentRegistry::Register<HorizontalLayoutGroup>();
    ComponentRegistry::Register<VerticalLayoutGroup>();
    ComponentRegistry::Register<GridLayoutGroup>();
    ComponentRegistry::Register<ContentSizeFitter>();
    ComponentRegistry::Register<EventSystem>();
    ComponentRegistry::Register<EventTrigger>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<Toggle>();
    ComponentRegistry::Register<ToggleGroup>();
    ComponentRegistry::Register<InputField>();
    ComponentRegistry::Register<Dropdown>();
    ComponentRegistry::Register<ScrollRect>();
    ComponentRegistry::Register<LoopScrollList>();
    ComponentRegistry::Register<PageView>();
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<BoxCollider2D>();
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<Shadow>();
    ComponentRegistry::Register<Outline>();
}

}  // namespace rt
