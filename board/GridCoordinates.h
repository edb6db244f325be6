#pragma once
// Column letters and row numbers around a picture of a board, at the lines the picture draws.
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

namespace rt {
class GameObject;
}

// On the object of a board picture (square, 15 lines each way): letters under the bottom line and
// row numbers, 1 at the bottom, left of the left line, in the picture's own frame. `first` and
// `step` are the first line and the spacing as fractions of the picture's side. With
// `followSwitch` the labels show only while the coordinates setting is on (BoardNotation).
class GridCoordinates : public rt::Component {
    RT_COMPONENT(GridCoordinates)

public:
    float first = 29.0f / 583.0f;
    float step = 37.5f / 583.0f;
    bool upperCase = true;
    bool followSwitch = false;
    std::string font = "showcardgothic";

    // The labels' texts in order: 15 letters, then the numbers 1 to 15.
    std::vector<std::string> ShownTexts() const;
    void Serialize(rt::Fields& fields) override;

protected:
    void LateUpdate() override;

private:
    void Build();
    std::vector<rt::Ref<rt::GameObject>> labels_;
    float side_ = -1;
    bool shown_ = false;
};

void RegisterGridCoordinates();
