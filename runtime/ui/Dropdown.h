#pragma once
// A button that opens a list of options and shows the chosen one.
#include <string>
#include <vector>

#include "runtime/ui/Selectable.h"

namespace rt {

class Text;

// Shows options[value] in `captionText`. A click opens a popup list over everything on
// its canvas (rows in the caption's font); a row sets the value, a press outside closes.
class Dropdown : public Selectable, public IPointerClickHandler {
    RT_COMPONENT(Dropdown)
public:
    std::vector<std::string> options;
    int value = 0;
    Ref<Text> captionText;
    std::string itemSprite;  // row background; empty: a plain colour
    float itemHeight = 80;
    Color listColor{1, 1, 1, 1};
    Color itemTextColor{0.15f, 0.15f, 0.15f, 1};
    UiEvent<int> onValueChanged;

    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();
    void RefreshShownValue();
    void Show();
    void Hide();
    bool IsExpanded() const { return popup_.Get() != nullptr; }
    GameObject* popup() const { return popup_.Get(); }

    void OnPointerClick(PointerEventData& e) override;
    void Serialize(Fields& fields) override;

protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;

private:
    Ref<GameObject> popup_;
};

}  // namespace rt
