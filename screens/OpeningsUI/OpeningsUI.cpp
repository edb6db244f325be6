/*
 * Lays out a tile for each record of the openings table, with a small board and a name, and starts
 * a game from the tile that is tapped. OnInitialize wires the buttons and builds the tiles, while
 * OnShow hides the choice panel and writes the names again. A tap on a tile stores its ID in
 * chosen_ and opens the panel; the panel's buttons look the record up again through chosen_. The
 * tile names "Opening_" plus Code tie the two passes together, so BuildBoards and OnShow must form
 * them alike.
 */
#include "screens/OpeningsUI/OpeningsUI.h"

#include <string>

#include "data/ConfigManager.h"
#include "game/CommonFunction.h"
#include "game/GameOpening.h"
#include "game/GameSelect.h"
#include "game/NamedOpening.h"
#include "runtime/core/Log.h"
#include "runtime/core/RectTransform.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Text.h"
#include "screens/ScreenText.h"
#include "ui/UIManager.h"
#include "ui/UIManager_GetUIClass.h"

namespace {

constexpr const char* kTag = "OpeningsUI";
constexpr int kColumns = 5;
constexpr float kCellWidth = 206, kCellHeight = 232;  // one opening: its board and its name
constexpr float kBoard = 128;                         // the central 5 x 5 of the board
// Five lines have four gaps between them, so a gap is 128 / 4 = 32 units.
constexpr float kLine = kBoard / 4;                   // between two lines of the small board
constexpr rt::Color kWood{0.87f, 0.70f, 0.45f, 1};
constexpr rt::Color kGridInk{0.35f, 0.22f, 0.10f, 1};
constexpr rt::Color kNameInk{1.0f, 0.94f, 0.82f, 1};

// The image is no raycast target, so the wood and the lines leave taps to the tile's own image,
// which carries the button.
rt::Image* Fill(rt::GameObject* o, rt::Color color) {
    rt::Image* image = o->AddComponent<rt::Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// The central 5 x 5 of a board with the opening's three stones (the opening never leaves it).
void DrawBoard(rt::GameObject* cell, const OpeningData& record) {
    rt::GameObject* board = screen::CentredChild(cell, "Board", {0, 24}, {kBoard + 36, kBoard + 36});
    Fill(board, kWood);
    for (int i = 0; i < 5; ++i) {
        // Gives -64, -32, 0, 32 and 64, so one loop draws the rows and the columns around the
        // centre.
        const float at = -kBoard / 2 + kLine * static_cast<float>(i);
        Fill(screen::CentredChild(board, "Row", {0, at}, {kBoard, 3}), kGridInk);
        Fill(screen::CentredChild(board, "Column", {at, 0}, {3, kBoard}), kGridInk);
    }
    // A record that yields no stones still shows its empty grid.
    const auto stones = OpeningStones(record);
    if (!stones) return;
    for (std::size_t k = 0; k < stones->size(); ++k) {
        // The point at kBoardSize / 2 in both directions lands on {0, 0}; one column to the right
        // gives x = 32, one row further down gives y = -32.
        const BoardPoint p = (*stones)[k];
        // Board rows count from the top; the small board draws y up.
        const rt::Vec2 at{static_cast<float>(p.x - kBoardSize / 2) * kLine,
                          static_cast<float>(kBoardSize / 2 - p.y) * kLine};
        // The stones come in playing order, Black first: k = 0 and 2 are Black, k = 1 is White.
        rt::GameObject* stone =
            screen::CentredChild(board, k % 2 == 0 ? "Black" : "White", at, {kLine * 0.9f, kLine * 0.9f});
        rt::Image* image = stone->AddComponent<rt::Image>();
        image->SetSprite(k % 2 == 0 ? "Atlas/Gomoku:qizi_hei" : "Atlas/Gomoku:qizi_bai");
        image->raycastTarget = false;
    }
}

}  // namespace

void InstallOpeningsScreen() {
    UIManager_GetUIClass::Register<OpeningsUI>();
}

void OpeningsUI::OnInitialize(rt::RectTransform* uiRoot) {
    OpeningsUIBase::OnInitialize(uiRoot);
    if (Btn_Back != nullptr) Btn_Back->onClick.AddListener([this] { BtnEvnt_Back(); });
    if (Btn_AsBlack != nullptr)
        Btn_AsBlack->onClick.AddListener([this] { BtnEvnt_Start(GameModel::AI, true); });
    if (Btn_AsWhite != nullptr)
        Btn_AsWhite->onClick.AddListener([this] { BtnEvnt_Start(GameModel::AI, false); });
    if (Btn_TwoPlayers != nullptr)
        Btn_TwoPlayers->onClick.AddListener([this] { BtnEvnt_Start(GameModel::Double, true); });
    // Hides the panel and leaves chosen_ as it is; the next tap on a tile overwrites it.
    if (Btn_Cancel != nullptr)
        Btn_Cancel->onClick.AddListener([this] {
            if (Gobj_Choice != nullptr) Gobj_Choice->SetActive(false);
        });
    BuildBoards();
}

// Fills the grid row by row from the top left, with the whole block centred on the grid's middle.
void OpeningsUI::BuildBoards() {
    if (Gobj_Grid == nullptr) return;
    const auto& list = ConfigManager::Instance().OpeningData->GetDataList();
    if (list.empty()) rt::Log::Warning(kTag, "the openings table is empty; no boards");
    // Rounds up, so a part-filled last row counts: 26 openings give (26 + 4) / 5 = 6 rows, 25 give
    // 5, and an empty table gives 0.
    const int rows = (static_cast<int>(list.size()) + kColumns - 1) / kColumns;
    // The names at one size: the longest shrinks them all alike.
    if (Gobj_Grid->GetComponent<rt::TextSizeGroup>() == nullptr) Gobj_Grid->AddComponent<rt::TextSizeGroup>();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const OpeningData& record = *list[i];
        // Columns 0 to 4 lie at x = -412 to 412 in steps of 206. With 6 rows, row 0 lies at y =
        // 2.5 * 232 = 580 and row 5 at -580.
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const rt::Vec2 at{(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kCellWidth,
                          ((rows - 1) / 2.0f - static_cast<float>(row)) * kCellHeight};
        rt::GameObject* cell = screen::CentredChild(Gobj_Grid, "Opening_" + record.Code, at,
                                                    {kCellWidth - 16, kCellHeight - 10});
        // The faint dark image is the tile's background and also the graphic the button works
        // with.
        rt::Image* hit = cell->AddComponent<rt::Image>();
        hit->color = rt::Color{0, 0, 0, 0.18f};
        rt::Button* button = cell->AddComponent<rt::Button>();
        button->targetGraphic = hit;
        // The listener outlives this loop, so it keeps a copy of the ID and not the reference to
        // the record.
        const std::uint32_t id = record.ID;
        button->onClick.AddListener([this, id] { BtnEvnt_Open(id); });
        DrawBoard(cell, record);
        // Inside its tile (the tile is kCellWidth - 16 wide), with a margin each side.
        rt::Text* name = screen::CentredChild(cell, "Name", {0, -kCellHeight / 2 + 30}, {kCellWidth - 32, 40})
                             ->AddComponent<rt::Text>();
        name->fontSize = 25;
        name->resizeTextForBestFit = true;  // "10D Shingetsu" keeps to one line
        name->resizeTextMinSize = 16;
        name->resizeTextMaxSize = 25;
        name->font = "showcardgothic";
        name->color = kNameInk;
        name->alignment = rt::TextAnchor::MiddleCenter;
        name->raycastTarget = false;
        name->SetText(OpeningLabel(record, CommonFunction::CurrentLanguage()));
    }
}

void OpeningsUI::OnShow(const UIArgs& /*paras*/) {
    if (Gobj_Choice != nullptr) Gobj_Choice->SetActive(false);
    // Names follow the language in force when the screen opens.
    const auto& table = *ConfigManager::Instance().OpeningData;
    for (const OpeningData* record : table.GetDataList()) {
        // Finds the tile by the name BuildBoards gave it; where the grid, the tile or its text is
        // not found, that record is skipped.
        rt::GameObject* cell =
            Gobj_Grid != nullptr ? Gobj_Grid->FindChild("Opening_" + record->Code) : nullptr;
        rt::GameObject* name = cell != nullptr ? cell->FindChild("Name") : nullptr;
        if (rt::Text* t = name != nullptr ? name->GetComponent<rt::Text>() : nullptr)
            t->SetText(OpeningLabel(*record, CommonFunction::CurrentLanguage()));
    }
}

void OpeningsUI::BtnEvnt_Back() {
    UIManager::Instance().CloseGameUI(NAME);
}

// An ID the table does not know changes nothing: chosen_ and the panel stay as they were.
void OpeningsUI::BtnEvnt_Open(std::uint32_t id) {
    const OpeningData* record = ConfigManager::Instance().OpeningData->GetData(id);
    if (record == nullptr) return;
    chosen_ = id;
    if (Txt_Heading != nullptr)
        Txt_Heading->SetText(OpeningLabel(*record, CommonFunction::CurrentLanguage()));
    if (Gobj_Choice != nullptr) Gobj_Choice->SetActive(true);
}

// Checks the record, its stones and the game flow before it changes anything, so a failure leaves
// the screens as they are and is logged. personBlack counts only against the computer; a game for
// two players ignores it and passes 0 as the difficulty.
void OpeningsUI::BtnEvnt_Start(GameModel model, bool personBlack) {
    const OpeningData* record = ConfigManager::Instance().OpeningData->GetData(chosen_);
    const auto stones = record != nullptr ? OpeningStones(*record) : std::nullopt;
    // The game selection is touched only once the stones are known to exist.
    GameLogic* logic = stones ? EnsureGomokuSelected() : nullptr;
    if (!stones || logic == nullptr) {
        rt::Log::Error(kTag, "no opening chosen or no game flow; no game started");
        return;
    }
    // The stones are handed over before EnterGame runs below, because the preset is meant for the
    // next game to start.
    GameOpening::Instance().PresetNextGame({stones->begin(), stones->end()});
    UIManager& screens = UIManager::Instance();
    // This screen is among those closed, so the rest of the method works with locals and
    // parameters and uses no member of the object.
    for (const char* name : {NAME, "ModelAIUI", "RuleUI", "MenuUI"})
        if (screens.IsTheUIShowing(name)) screens.CloseGameUI(name);
    // The game screen opens before the game starts, so it sees the start notice.
    screens.ShowGameUI("GameUI");
    if (model == GameModel::AI)
        logic->EnterGame(model, logic->SelectedDifficulty(), personBlack);
    else
        logic->EnterGame(model, 0);
}
