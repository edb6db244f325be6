/*
 * Draws the board's notation as pooled text labels: letters and row numbers around the grid, and
 * move numbers on the stones. Two process-wide switches decide what shows; they are read from the
 * preferences once and written back on each change. Installing adds one layer under the board's
 * MapRoot, carrying the component. Its update condenses the visible state into a signature and
 * rebuilds the labels when that differs, so setters and game moves need not notify it.
 */
#include "board/BoardNotation.h"

#include <algorithm>

#include "board/GameData.h"
#include "board/GameDrawManager.h"
#include "data/PlayerData.h"
#include "game/GameLogic.h"
#include "runtime/automation/ScriptDriver.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Text.h"

namespace {

constexpr const char* kTag = "BoardNotation";
// The two keys name stored settings; renaming one would lose the player's saved choice.
constexpr const char* kCoordinatesKey = "showCoordinates";
constexpr const char* kMoveNumbersKey = "showMoveNumbers";
constexpr const char* kFont = "showcardgothic";  // a bold sans-serif: digits stay readable small

// The switches as read at boot and as last set; the store is written at once on every change.
struct Switches {
    // Once true, the store is not read again, so a change made directly in the preferences goes
    // unnoticed here.
    bool loaded = false;
    bool coordinates = false;
    bool numbers = false;
};
// A function-local static is built on first use, so the static accessors work before any component
// exists.
Switches& State() {
    static Switches s;
    return s;
}
// The public getters and setters call this first, so none depends on Install having run. A missing
// setting reads as 0, which means off.
void Load() {
    Switches& s = State();
    if (s.loaded) return;
    s.coordinates = rt::Prefs::GetInt(PlayerData::Key(kCoordinatesKey), 0) != 0;
    s.numbers = rt::Prefs::GetInt(PlayerData::Key(kMoveNumbersKey), 0) != 0;
    s.loaded = true;
}

// Sizes against the cell template (100 units wide, scaled to the cell like the stones).
constexpr int kNumberFontSize = 40;
constexpr int kCoordinateFontSize = 30;
// Coordinates sit in the frame between the edge stones (0.45 cell) and the board's rim (0.77).
constexpr float kCoordinateDistance = 0.6f;
constexpr rt::Color kCoordinateColour{0.29f, 0.18f, 0.08f, 0.9f};
constexpr rt::Color kOnBlack{0.96f, 0.96f, 0.96f, 1};
constexpr rt::Color kOnWhite{0.1f, 0.1f, 0.1f, 1};
constexpr rt::Color kLastMove{1.0f, 0.33f, 0.22f, 1};  // the last-stone marker's red, lit for black

// With a board size of 15, k = 0 gives "a", 14 gives "o", 15 gives "1" and 29 gives "15".
std::string CoordinateText(std::size_t k) {
    if (k < static_cast<std::size_t>(kBoardSize)) return std::string(1, static_cast<char>('a' + k));
    return std::to_string(k - static_cast<std::size_t>(kBoardSize) + 1);
}

// Labels hang under the notation layer, so the spot of a cell or stone is handed over in world
// coordinates, while the scale is copied as a local one.
void Place(rt::GameObject& label, rt::Vec2 world, const rt::Vec3& scale) {
    label.transform()->localScale = scale;
    label.transform()->SetPosition(world);
}

}  // namespace

void BoardNotation::Install() {
    Load();
    GameData* data = GameData::Instance();
    rt::GameObject* root = data != nullptr ? data->MapRoot.Get() : nullptr;
    if (root == nullptr) {
        rt::Log::Warning(kTag, "the board has no MapRoot; no notation");
        return;
    }
    // A layer that is already there is kept, so a second Install adds no duplicate labels.
    if (root->transform()->Find("Notation") != nullptr) return;
    rt::GameObject* layer = rt::GameObject::Create("Notation", root);
    // Anchors at opposite corners with no extra size make the layer cover exactly the rectangle of
    // MapRoot.
    layer->transform()->anchorMin = {0, 0};
    layer->transform()->anchorMax = {1, 1};
    layer->transform()->sizeDelta = {0, 0};
    // Above the stones, below the last-stone marker and the input's controls.
    if (rt::RectTransform* stones = root->transform()->Find("BlockTileParent")) {
        layer->transform()->SetSiblingIndex(stones->GetSiblingIndex() + 1);
    }
    layer->AddComponent<BoardNotation>();
}

bool BoardNotation::ShowCoordinates() {
    Load();
    return State().coordinates;
}
bool BoardNotation::ShowMoveNumbers() {
    Load();
    return State().numbers;
}
void BoardNotation::SetShowCoordinates(bool on) {
    Load();
    State().coordinates = on;
    rt::Prefs::SetInt(PlayerData::Key(kCoordinatesKey), on ? 1 : 0);
}
void BoardNotation::SetShowMoveNumbers(bool on) {
    Load();
    State().numbers = on;
    rt::Prefs::SetInt(PlayerData::Key(kMoveNumbersKey), on ? 1 : 0);
    // The last-stone marker's offset and size depend on this switch, so it is refreshed here,
    // after the new state is set. The numbers themselves follow at the next Update.
    if (GameDrawManager* view = GameDrawManager::Instance()) view->RefreshLastPoint();
}

// Moves the marker to the lower right so that it does not cover the number. At scale 0.7 the
// offset is (21, -21). In template units the diagonal distance is about 42, still within the rim
// at 45.
rt::Vec2 BoardNotation::LastMarkerOffset(float cellScale) {
    if (!ShowMoveNumbers()) return {0, 0};
    const float d = 30.0f * cellScale;  // template units: the stone's rim at 45
    return {d, -d};
}
float BoardNotation::LastMarkerScale() {
    return ShowMoveNumbers() ? 0.75f : 1.0f;
}

// Gives coordinates first, then move numbers, each in pool order; hidden labels stay in the pools
// and are skipped.
std::vector<std::string> BoardNotation::ShownTexts() const {
    std::vector<std::string> texts;
    for (const auto* pool : {&coordinates_, &numbers_}) {
        for (const rt::Ref<rt::GameObject>& ref : *pool) {
            rt::GameObject* label = ref.Get();
            if (label == nullptr || !label->activeSelf()) continue;
            if (auto* text = label->GetComponent<rt::Text>()) texts.push_back(text->text);
        }
    }
    return texts;
}

void BoardNotation::Update() {
    // A cheap fingerprint of everything the layer shows: the switches, the cell size and the
    // stones in order. Take-backs, restarts, new layouts and switch changes all alter it.
    const GameDrawManager* view = GameDrawManager::Instance();
    const GameLogic* logic = GameLogic::Instance();
    std::uint64_t sig = 1469598103934665603ull;
    // Multiplying after each xor makes the order of the values count, so the same stones in
    // another order give another signature. Unsigned overflow simply wraps.
    auto mix = [&sig](std::uint64_t v) { sig = (sig ^ v) * 1099511628211ull; };
    mix(ShowCoordinates() ? 1 : 0);
    mix(ShowMoveNumbers() ? 2 : 0);
    mix(view != nullptr ? static_cast<std::uint64_t>(view->CellSize()) : 0);
    if (view != nullptr && !view->mapList.empty()) {
        // The first cell stands for the position of the whole grid, in steps of a sixteenth of a
        // unit. The cast goes through a signed integer because converting a negative float
        // straight to unsigned is undefined.
        if (const GomokuLevelTile* first = view->mapList.front().Get()) {
            const rt::Vec2 p = first->transform()->position();
            mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(p.x * 16)));
            mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(p.y * 16)));
        }
    }
    if (logic != nullptr) {
        for (const IChessCell* cell : logic->Stones()) {
            const ChessInfo* info = cell != nullptr ? cell->Info() : nullptr;
            mix(reinterpret_cast<std::uintptr_t>(cell));
            mix(info != nullptr ? static_cast<std::uint64_t>(info->type) : 9);
        }
    }
    // Until the first build signature_ means nothing, so built_ forces that build.
    if (built_ && sig == signature_) return;
    signature_ = sig;
    built_ = true;
    Rebuild();
}

// Grows the pool until index k exists and then reuses its labels. Nothing is removed from a pool,
// so callers must hide the labels they no longer need.
rt::GameObject* BoardNotation::Label(std::vector<rt::Ref<rt::GameObject>>& pool, std::size_t k,
                                     const char* prefix) {
    while (pool.size() <= k) {
        rt::GameObject* label = rt::GameObject::Create(prefix + std::to_string(pool.size()), gameObject());
        label->transform()->sizeDelta = {100, 100};
        auto* text = label->AddComponent<rt::Text>();
        text->font = kFont;
        text->alignment = rt::TextAnchor::MiddleCenter;
        text->horizontalOverflow = rt::Text::WrapMode::Overflow;
        // Labels lie above the stones, so they must not catch presses meant for the board.
        text->raycastTarget = false;
        pool.emplace_back(label);
    }
    return pool[k].Get();
}

void BoardNotation::Rebuild() {
    ShowCoordinateLabels(ShowCoordinates());
    ShowMoveNumberLabels(ShowMoveNumbers());
}

void BoardNotation::ShowCoordinateLabels(bool on) {
    GameDrawManager* view = GameDrawManager::Instance();
    // Cells are looked up only when the full grid exists; before that, labels already made are
    // hidden and no new ones are created.
    const bool laidOut =
        view != nullptr && view->mapList.size() == static_cast<std::size_t>(kBoardSize * kBoardSize);
    for (std::size_t k = 0; k < static_cast<std::size_t>(2 * kBoardSize); ++k) {
        // The labels are made with the first layout, hidden while the switch is off.
        if (!laidOut) {
            if (k < coordinates_.size())
                if (rt::GameObject* label = coordinates_[k].Get()) label->SetActive(false);
            continue;
        }
        // Letters below the bottom row (column k), numbers left of column 0 (number k - 14 on
        // the row that many up from the bottom).
        const bool letter = k < static_cast<std::size_t>(kBoardSize);
        // For k = 17, i is 2: the label reads "3" and sits beside cell (0, 12), the third row from
        // the bottom.
        const auto i = static_cast<std::int32_t>(letter ? k : k - kBoardSize);
        GomokuLevelTile* cell = view->GetLevelTileByIndex(letter ? BoardPoint{i, kBoardSize - 1}
                                                                 : BoardPoint{0, kBoardSize - 1 - i});
        rt::GameObject* label = Label(coordinates_, k, "Coord_");
        if (cell == nullptr || label == nullptr) continue;
        const rt::Vec3 scale = cell->transform()->localScale;
        // The distance shrinks with the cell: at scale 0.7 it is 0.6 * 100 * 0.7 = 42 units.
        const float step = kCoordinateDistance * 100.0f * scale.x;
        rt::Vec2 at = cell->transform()->position();
        if (letter) {
            at.y -= step;
        } else {
            at.x -= step;
        }
        auto* text = label->GetComponent<rt::Text>();
        // The text must be set before the font size, which is chosen from its length.
        text->SetText(CoordinateText(k));
        // Two-digit row numbers a little smaller, so they stay inside the frame.
        text->fontSize = text->text.size() > 1 && !letter ? kCoordinateFontSize * 5 / 6 : kCoordinateFontSize;
        text->color = kCoordinateColour;
        Place(*label, at, scale);
        label->SetActive(on);
    }
}

// The number is the stone's place in the move list, while the label index counts only the stones
// drawn. If the third entry is skipped, labels 0, 1 and 2 read 1, 2 and 4.
void BoardNotation::ShowMoveNumberLabels(bool on) {
    const GameLogic* logic = GameLogic::Instance();
    std::size_t shown = 0;
    if (on && logic != nullptr) {
        const std::size_t count = logic->Stones().size();
        for (std::size_t k = 0; k < count; ++k) {
            IChessCell* cell = logic->Stones()[k];
            const ChessInfo* info = cell != nullptr ? cell->Info() : nullptr;
            rt::GameObject* object = cell != nullptr ? cell->Object() : nullptr;
            if (info == nullptr || object == nullptr) continue;
            if (info->type != ChessType::Black && info->type != ChessType::White) continue;
            rt::GameObject* label = Label(numbers_, shown++, "Move_");
            auto* text = label->GetComponent<rt::Text>();
            text->SetText(std::to_string(k + 1));
            // Three digits fit the stone at a smaller size.
            text->fontSize = k + 1 >= 100 ? kNumberFontSize * 3 / 4 : kNumberFontSize;
            // The newest entry takes the last-move colour whatever its side; the others contrast
            // with their stone.
            text->color = k + 1 == count ? kLastMove : info->type == ChessType::Black ? kOnBlack : kOnWhite;
            Place(*label, object->transform()->position(), object->transform()->localScale);
            label->SetActive(true);
        }
    }
    // Hides labels left over from a longer position: with ten labels and eight stones, 8 and 9 go
    // dark. With the switch off, shown is 0 and the whole pool is hidden.
    for (std::size_t k = shown; k < numbers_.size(); ++k)
        if (rt::GameObject* label = numbers_[k].Get()) label->SetActive(false);
}

namespace {

// Goes through the same setters as other callers, so a script's choice is also written to the
// preferences.
rt::CommandResult NotationCommand(const rt::ScriptLine& line) {
    if (line.args.size() != 2 || (line.args[0] != "coords" && line.args[0] != "numbers") ||
        (line.args[1] != "on" && line.args[1] != "off")) {
        return rt::CommandResult::Fail("usage: notation coords|numbers on|off");
    }
    const bool on = line.args[1] == "on";
    if (line.args[0] == "coords") {
        BoardNotation::SetShowCoordinates(on);
    } else {
        BoardNotation::SetShowMoveNumbers(on);
    }
    return rt::CommandResult::Ok();
}

}  // namespace

void RegisterBoardNotation() {
    rt::ComponentRegistry::Register<BoardNotation>();
    rt::ScriptCommands::Register("notation", NotationCommand);
}
