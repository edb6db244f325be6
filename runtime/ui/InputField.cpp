/*
 * Keeps the edited string in `text` and mirrors it into a Text component, with a caret object
 * placed after the last character. Every edit passes through Filter or removes one whole
 * character, then calls ShowText, and the notifying paths raise onValueChanged last. Focus gates
 * typing: clicks and selection switch it on, while deselection, Return, disabling or loss of
 * interactability switch it off and raise onEndEdit once. Update feeds in the frame's keys and
 * moves the blink clock.
 */
#include "runtime/ui/InputField.h"

#include <cmath>

#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Input.h"
#include "runtime/core/Serialization.h"
#include "runtime/render/TextLayout.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace rt {

namespace {

// Writes one code point as one to four bytes, the lead byte telling the length and each later byte
// carrying six bits. U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

void InputField::Serialize(Fields& f) {
    Selectable::Serialize(f);
    f("text", text);
    f("textComponent", textComponent);
    f("placeholder", placeholder);
    f("contentType", contentType);
    f("characterLimit", characterLimit);
    f("readOnly", readOnly);
    f("caretBlinkRate", caretBlinkRate);
    f("caretWidth", caretWidth);
    f("caretColor", caretColor);
}

std::string InputField::Filter(const std::string& current, const std::string& utf8) const {
    // `have` holds the current text plus what was accepted so far, so the limit and the sign and
    // point rules see the final string. Adding "-3.5" to "12" in a decimal field yields "3.5",
    // since a minus must come first.
    std::u32string have = DecodeUtf8(current);
    std::string out;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (characterLimit > 0 && static_cast<int>(have.size()) >= characterLimit) break;
        // This also drops tabs and line breaks, so pasted or typed text stays on one line.
        if (c < 0x20 || c == 0x7F || c == 0xFFFD) continue;  // control characters and broken bytes
        bool ok = true;
        switch (contentType) {
            case ContentType::IntegerNumber:
                ok = (c >= '0' && c <= '9') || (c == '-' && have.empty());
                break;
            case ContentType::DecimalNumber:
                ok = (c >= '0' && c <= '9') || (c == '-' && have.empty()) ||
                     (c == '.' && have.find(U'.') == std::u32string::npos);
                break;
            case ContentType::Alphanumeric:
                ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                break;
            default:
                break;
        }
        if (!ok) continue;
        have.push_back(c);
        AppendUtf8(out, c);
    }
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    // The value replaces the whole text, so it is filtered against an empty string, not against
    // the old text.
    text = Filter("", value);
    ShowText();
}

void InputField::SetText(const std::string& value) {
    const std::string old = text;
    SetTextWithoutNotify(value);
    // The comparison uses the filtered result, so a value that filters down to the old text raises
    // nothing.
    if (text != old) onValueChanged.Invoke(text);
}

void InputField::Type(const std::string& utf8) {
    if (!focused_ || readOnly) return;
    const std::string add = Filter(text, utf8);
    if (add.empty()) return;
    text += add;
    ShowText();
    // Restarts the blink so the caret is visible right after a key. It shows at the next
    // PlaceCaret, which Update runs at its end.
    blink_ = 0;
    onValueChanged.Invoke(text);
}

void InputField::Backspace() {
    if (!focused_ || readOnly || text.empty()) return;
    // Starts at the last byte and steps back over continuation bytes to the lead byte. For 61 C3
    // A9 the index goes from 2 to 1, and erasing from there leaves 61.
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;  // whole character
    text.erase(i);
    ShowText();
    blink_ = 0;
    onValueChanged.Invoke(text);
}

void InputField::Submit() {
    if (!focused_) return;
    DeactivateInputField();
}

void InputField::ActivateInputField() {
    // A tap may bring both a select and a click, and the second call stops here. Read-only fields
    // can still take focus; Type and Backspace refuse the edits.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    blink_ = 0;
    ShowText();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event goes out, so a listener that submits or deactivates again returns
    // at once and onEndEdit is not raised twice.
    focused_ = false;
    ShowText();
    onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData&) {
    // Submit drops focus without changing the selection, so a click must be able to restore focus
    // even if no OnSelect arrives.
    ActivateInputField();
}
void InputField::OnSelect() {
    ActivateInputField();
}
void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::Start() {
    text = Filter("", text);
    ShowText();
}

void InputField::OnDisable() {
    DeactivateInputField();
    // PlaceCaret returns early when the text component is gone, so the caret is hidden directly
    // here.
    if (GameObject* c = caret_.Get()) c->SetActive(false);
    Selectable::OnDisable();
}

void InputField::ShowText() {
    if (Text* t = textComponent.Get()) {
        if (contentType == ContentType::Password) {
            // One star per character, not per byte, so the caret position and the visible length
            // match what was typed. `text` keeps the real value.
            t->text = std::string(DecodeUtf8(text).size(), '*');
        } else {
            t->text = text;
        }
    }
    if (GameObject* p = placeholder.Get()) p->SetActive(text.empty() && !focused_);
    PlaceCaret();
}

void InputField::PlaceCaret() {
    Text* t = textComponent.Get();
    GameObject* caret = caret_.Get();
    if (!t) return;
    // The caret is created at the first focus, as a child of the text object, and reused
    // afterwards. It takes no raycasts, so it can't steal presses from the field.
    if (!caret && focused_) {
        caret = GameObject::Create("Caret", t->gameObject());
        auto* img = caret->AddComponent<Image>();
        img->raycastTarget = false;
        caret_ = caret;
    }
    if (!caret) return;
    // Visible for the first half of each cycle: at a rate of 0.85, a blink time of 2.0 leaves 0.3
    // after the 1.7 cycle, so it shows.
    caret->SetActive(focused_ && std::fmod(blink_, caretBlinkRate * 2) < caretBlinkRate);
    if (auto* img = caret->GetComponent<Image>()) img->color = caretColor;
    // After the last character, by the text's alignment (the caret always types at the end).
    const Rect r = t->transform()->rect();
    const float w = t->text.empty() ? 0 : t->preferredWidth();
    const int column = static_cast<int>(t->alignment) % 3;
    float x = r.x + w;
    // Centred text of width 60 in a rectangle of 200 runs from 70 to 130, and (200 + 60) / 2 gives
    // that right end.
    if (column == 1) x = r.x + (r.width + w) / 2;
    if (column == 2) x = r.x + r.width;
    RectTransform* ct = caret->transform();
    // The rectangle's coordinates are measured from the text's pivot, so anchoring there lets x
    // and y serve directly as the anchored position.
    ct->anchorMin = ct->anchorMax = t->transform()->pivot;
    ct->pivot = {0, 0.5f};
    const float h = static_cast<float>(t->fontSize) * 1.1f;
    ct->sizeDelta = {caretWidth, h};
    const int row = static_cast<int>(t->alignment) / 3;
    float y = r.y + r.height / 2;
    if (row == 0) y = r.y + r.height - h / 2;
    if (row == 2) y = r.y + h / 2;
    ct->anchoredPosition = {x + 2, y};
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    blink_ += static_cast<float>(Time::unscaledDeltaTime());
    // Typed characters go in before Return is handled, so onEndEdit reports them. Each call checks
    // the focus again, so a listener that ends editing stops the later ones.
    if (!Input::inputString().empty()) Type(Input::inputString());
    if (Input::GetKeyDown(Key::Backspace)) Backspace();
    if (Input::GetKeyDown(Key::Return)) Submit();
    PlaceCaret();
}

}  // namespace rt
