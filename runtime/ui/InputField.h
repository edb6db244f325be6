#pragma once
// Text entry: a field that takes typed text while selected, with a caret.
#include <string>

#include "runtime/ui/Selectable.h"

namespace rt {

class Text;
class Image;

// Shows `text` in `textComponent` (the placeholder while empty). A press selects it and
// typing goes in until another press elsewhere or Return; then onEndEdit. Content types
// filter what can be typed.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    RT_COMPONENT(InputField)
public:
    enum class ContentType {
        Standard = 0,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Password = 7
    };

    std::string text;
    Ref<Text> textComponent;
    Ref<GameObject> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // characters (not bytes); 0: none
    bool readOnly = false;
    float caretBlinkRate = 0.85f;
    float caretWidth = 3;
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    bool isFocused() const { return focused_; }
    // Sets the text (filtered and cut to the limit) and raises onValueChanged when it changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    // What typing `utf8` would append, after the content type and the limit.
    std::string Filter(const std::string& current, const std::string& utf8) const;
    // Typing while focused; the frame's Input feeds these, tests may call them.
    void Type(const std::string& utf8);
    void Backspace();
    void Submit();

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Serialize(Fields& fields) override;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void ShowText();
    void PlaceCaret();
    bool focused_ = false;
    float blink_ = 0;
    Ref<GameObject> caret_;
};

}  // namespace rt
