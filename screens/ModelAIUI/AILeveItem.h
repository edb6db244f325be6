#pragma once
// One entry of the difficulty list: a toggle with the difficulty's name.
#include "data/ConfigData.h"
#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Text.h"

// The entry component; `toggle` and `LevelName` are set in the entry template. Every change of
// the toggle stores the entry's difficulty as the one chosen, so the entry switched on last wins.
class AILeveItem : public rt::Component {
    RT_COMPONENT(AILeveItem)

public:
    rt::Ref<rt::Toggle> toggle;
    rt::Ref<rt::Text> LevelName;
    const AILevelData* mdata = nullptr;  // a record of the loaded table (tables outlive screens)

    // Shows the record's name; the first difficulty starts switched on.
    void SetValue(const AILevelData* data);
    // The toggle changed: this entry's difficulty becomes the chosen one, whatever the value.
    void Toggle(bool value);
    // Starts a game at this entry's difficulty at once (bound when a template wants it).
    void OnClicked();

    void Serialize(rt::Fields& fields) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int listener_ = 0;
};
