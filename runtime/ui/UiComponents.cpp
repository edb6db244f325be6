#include "runtime/ui/UiComponents.h"

#include "runtime/core/Serialization.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Text.h"

namespace rt {

void RegisterUiComponents() {
  ComponentRegistry::Register<Canvas>();
  ComponentRegistry::Register<CanvasGroup>();
  ComponentRegistry::Register<RectMask2D>();
  ComponentRegistry::Register<Mask>();
  ComponentRegistry::Register<Image>();
  ComponentRegistry::Register<Text>();
  ComponentRegistry::Register<LayoutElement>();
  ComponentRegistry::Register<HorizontalLayoutGroup>();
  ComponentRegistry::Register<VerticalLayoutGroup>();
  ComponentRegistry::Register<GridLayoutGroup>();
  ComponentRegistry::Register<ContentSizeFitter>();
}

}  // namespace rt
