/*
 * Lets the user lay stones on a free board, fill in the fields of a level, and store or reload the
 * two together. Saving runs from CollectRecord through WriteWhole to a file named by the id;
 * loading runs from ReadRecord to ShowRecord, which checks the stones before it changes a field.
 * Loaded and pasted stones both reach the board through PlayStones. The check plays on the same
 * engine as the board, so Load and Paste copy the current stones first and replay them after a
 * refusal.
 */
#include "screens/EditorLevelUI/EditorLevelUI.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "board/GameDrawManager.h"
#include "data/ConfigManager.h"
#include "framework/MessageCenter.h"
#include "framework/MessageID.h"
#include "game/AnalysisPosition.h"
#include "game/ChessMapFile.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "game/GameSelect.h"
#include "game/HistoryTexts.h"
#include "game/PositionText.h"
#include "game/StoneCheck.h"
#include "runtime/core/Assets.h"
#include "runtime/core/Clipboard.h"
#include "runtime/core/Device.h"
#include "runtime/core/Log.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"
#include "ui/UIManager_GetUIClass.h"

namespace {

constexpr const char* kTag = "EditorLevelUI";
// Text ids, resolved in the current language at the time of showing. 550 to 555 go through Toast;
// kBadFile and kNotAFile are formatted into the refusal that ReadRecord hands back.
constexpr std::uint32_t kIdNotNumber = 550;  // "the level id must be a number"
constexpr std::uint32_t kBadLimit = 551;     // "steps and time must be whole numbers"
constexpr std::uint32_t kSaved = 552;        // "saved {0}"
constexpr std::uint32_t kNotSaved = 553;     // "could not save {0}"
constexpr std::uint32_t kNoLevel = 554;      // "no level {0}"
constexpr std::uint32_t kLoaded = 555;       // "loaded level {0}"
constexpr std::uint32_t kBadFile = 906;      // "cannot read the level file: {0}" (the file and the fault)
constexpr std::uint32_t kNotAFile = 907;     // "not a regular file, nothing loaded: {0}"

namespace fs = std::filesystem;

// The listener keeps a plain pointer to the screen, so the screen must outlive every click on the
// button. A control absent from the view is skipped.
void Bind(UIButton* button, EditorLevelUI* screen, void (EditorLevelUI::*handler)()) {
    if (button != nullptr) button->onClick.AddListener([screen, handler] { (screen->*handler)(); });
}

// A missing field reads as empty text, so the callers treat it like one left blank.
std::string TextOf(const rt::InputField* field) {
    return field != nullptr ? field->text : std::string();
}

// A limit as typed: decimal digits within 31 bits.
std::optional<std::int32_t> ParseLimit(const std::string& text) {
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be checked too: "12a"
    // yields 12 but stops before the "a" and is refused. "2147483648" fails as out of range, and
    // "-5" parses but is refused by the sign test.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// The dropdown's index is a row number in this list. Filling the options, saving and loading all
// rely on the same order.
const std::vector<const AILevelData*>& Difficulties() {
    return ConfigManager::Instance().AILevelData->GetDataList();
}

// Writes through a temporary file, so a failed write never leaves half a level behind.
bool WriteWhole(const fs::path& file, const std::string& text, std::string& why) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    // The temporary file sits beside its target, for example "42.json.tmp", so the rename stays
    // within one folder and need not copy across file systems.
    fs::path temp = file;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename below moves the file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Output is buffered, so a full disk may show only at the flush. A failed open is caught
        // here as well, because the stream is then already in its failed state.
        if (!out.flush()) {
            why = "cannot write " + temp.string();
            return false;
        }
    }
    // Replaces an earlier save of the same id.
    fs::rename(temp, file, ec);
    if (ec) why = ec.message();
    return !ec;
}

}  // namespace

void InstallEditorLevel() {
    UIManager_GetUIClass::Register<EditorLevelUI>();
}

void EditorLevelUI::OnInitialize(rt::RectTransform* uiRoot) {
    // 1. Controls and buttons.
    EditorLevelUIBase::OnInitialize(uiRoot);
    // Binding follows the base call because that call fills the button pointers.
    Bind(Btn_Load, this, &EditorLevelUI::BtnEvnt_Load);
    Bind(Btn_Save, this, &EditorLevelUI::BtnEvnt_Save);
    Bind(Btn_Clear, this, &EditorLevelUI::BtnEvnt_Clear);
    Bind(Btn_Copy, this, &EditorLevelUI::BtnEvnt_Copy);
    Bind(Btn_Paste, this, &EditorLevelUI::BtnEvnt_Paste);
    Bind(Btn_Study, this, &EditorLevelUI::BtnEvnt_Study);
    Bind(Btn_TakeBack, this, &EditorLevelUI::BtnEvnt_TakeBack);
    // 2. One difficulty option per table row, showing its id.
    if (Drpd_AILevel != nullptr) {
        // Options left over from the view's template would shift the indexes away from the table
        // rows.
        Drpd_AILevel->ClearOptions();
        std::vector<std::string> options;
        for (const AILevelData* level : Difficulties()) options.push_back(std::to_string(level->ID));
        Drpd_AILevel->AddOptions(options);
    }
    // 3. The engine binding; in an editor run no start screen has made it, nor laid out the board.
    EnsureGomokuSelected();
}

void EditorLevelUI::OnShow(const UIArgs&) {
    if (GameDrawManager* board = GameDrawManager::Instance()) board->SetGameBGState(true);
    if (GameLogic* logic = GameLogic::Instance()) logic->EnterGame(GameModel::Double, 0);
}

void EditorLevelUI::BtnEvnt_Clear() {
    // Only the game is restarted; the id, limits and other fields stay as typed.
    if (GameLogic* logic = GameLogic::Instance()) logic->RestartGame();
}

void EditorLevelUI::BtnEvnt_TakeBack() {
    if (GameLogic* logic = GameLogic::Instance()) logic->TakeBackChess();
}

void EditorLevelUI::BtnEvnt_Save() {
    std::optional<ChessMapData> record = CollectRecord();
    if (!record) return;
    const std::string name = SavePath(record->ID);
    const std::string& folder = rt::Device::DataFolder();
    // This reason stands when the folder is empty, since WriteWhole is then not called. The reason
    // goes to the log, while the toast names just the file.
    std::string why = "no data folder";
    if (!folder.empty() && WriteWhole(fs::path(folder) / name, WriteChessMapData(*record), why)) {
        rt::Log::Info(kTag,
                      "saved " + name + " with " + std::to_string(record->ChessData.size()) + " stones");
        Toast(kSaved, name);
    } else {
        rt::Log::Error(kTag, "cannot save " + name + ": " + why);
        Toast(kNotSaved, name);
    }
}

void EditorLevelUI::BtnEvnt_Load() {
    std::optional<std::uint32_t> id = ReadId();
    if (!id) return;
    std::string refusal;
    std::shared_ptr<const ChessMapData> record = ReadRecord(*id, refusal);
    if (!record) {
        // An empty refusal means that no level was found; otherwise the text already says what is
        // wrong with the edited file.
        if (refusal.empty()) {
            Toast(kNoLevel, std::to_string(*id));
        } else {
            HintManager::Instance().ShowHint(refusal);
        }
        return;
    }
    // ShowRecord gives its own hint when it refuses the stones, so nothing is added here.
    if (ShowRecord(*record)) Toast(kLoaded, std::to_string(*id));
}

std::optional<ChessMapData> EditorLevelUI::CollectRecord() {
    // 1. The two limits must be there (the checks every editor has made), then usable.
    const std::string step = TextOf(Ipt_InputStep), time = TextOf(Ipt_InputTime);
    // A blank limit is only logged, while a malformed one gets a toast below. The blank tests come
    // before the id is read, so a blank limit hides a bad id.
    if (step.empty()) {
        rt::Log::Error(kTag, "步数为空");
        return std::nullopt;
    }
    if (time.empty()) {
        rt::Log::Error(kTag, "时间为空");
        return std::nullopt;
    }
    std::optional<std::uint32_t> id = ReadId();
    if (!id) return std::nullopt;
    std::optional<std::int32_t> stepLimit = ParseLimit(step), timeLimit = ParseLimit(time);
    if (!stepLimit || !timeLimit) {
        Toast(kBadLimit);
        return std::nullopt;
    }
    // 2. The record: the stones in the order played, the side to move plays the puzzle.
    ChessMapData record;
    record.ID = *id;
    record.Step = *stepLimit;
    record.Time = *timeLimit;
    record.isForbiden = Toggle_Forbiden != nullptr && Toggle_Forbiden->isOn;
    const auto& levels = Difficulties();
    // With no valid selection the record keeps its default difficulty id.
    if (Drpd_AILevel != nullptr && Drpd_AILevel->value >= 0 &&
        static_cast<std::size_t>(Drpd_AILevel->value) < levels.size()) {
        record.AILevelID = levels[static_cast<std::size_t>(Drpd_AILevel->value)]->ID;
    }
    if (GameLogic* logic = GameLogic::Instance()) {
        for (IChessCell* cell : logic->Stones()) record.ChessData.push_back(cell->Point());
    }
    // Black moves first, so the parity of the stones gives the side to move: 0 or 4 stones make it
    // Black, 3 make it White.
    record.PlayerType = record.ChessData.size() % 2 == 0 ? ChessType::Black : ChessType::White;
    return record;
}

bool EditorLevelUI::ShowRecord(const ChessMapData& record) {
    // The stones are played as in a game: placed as given or not at all.
    GameLogic* logic = GameLogic::Instance();
    AIInterface* engine = logic != nullptr ? logic->GetAI().get() : nullptr;
    // Passed to the check when there is no game or it has no engine, because CheckStones is called
    // with an object and not a pointer.
    AIInterface none;
    // Must be read before CheckStones, which plays the record's stones on the engine.
    const std::vector<BoardPoint> before = BoardStones();
    if (std::optional<StoneProblem> problem =
            CheckStones(record.ChessData, logic != nullptr ? logic->GetRuleSet() : RuleSet::Freestyle,
                        engine != nullptr ? *engine : none)) {
        PlayStones(before);  // the check played the record on the engine: back to the board's stones
        HintManager::Instance().ShowHint(
            HistoryTexts::StoneRefusal(*problem, CommonFunction::CurrentLanguage()));
        return false;
    }
    // From here on the stones have passed, so fields and board change together.
    if (Ipt_InputDateID != nullptr) Ipt_InputDateID->SetText(std::to_string(record.ID));
    if (Ipt_InputStep != nullptr) Ipt_InputStep->SetText(std::to_string(record.Step));
    if (Ipt_InputTime != nullptr) Ipt_InputTime->SetText(std::to_string(record.Time));
    if (Toggle_Forbiden != nullptr) Toggle_Forbiden->SetIsOn(record.isForbiden);
    const auto& levels = Difficulties();
    // A difficulty id that the table lacks leaves the dropdown where it stood.
    for (std::size_t i = 0; Drpd_AILevel != nullptr && i < levels.size(); ++i)
        if (levels[i]->ID == record.AILevelID) Drpd_AILevel->SetValue(static_cast<int>(i));
    PlayStones(record.ChessData);
    return true;
}

void EditorLevelUI::PlayStones(const std::vector<BoardPoint>& stones) {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr) return;
    // Entering the game anew drops the previous stones, so an empty list gives an empty board.
    logic->EnterGame(GameModel::Double, 0);
    for (BoardPoint p : stones) {
        // Set again before each stone, so that the replay does not depend on the stage the
        // previous move left behind, for instance after a finished line.
        logic->SetGameState(GameStage::During);
        logic->PutChess(p);
    }
}

std::vector<BoardPoint> EditorLevelUI::BoardStones() {
    std::vector<BoardPoint> stones;
    if (GameLogic* logic = GameLogic::Instance())
        for (IChessCell* cell : logic->Stones()) stones.push_back(cell->Point());
    return stones;
}

void EditorLevelUI::BtnEvnt_Copy() {
    rt::Clipboard::SetText(FormatCopiedGame(BoardStones()));
    Toast(HistoryTexts::kCopied);
}

void EditorLevelUI::BtnEvnt_Study() {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr) return;
    AnalysisPosition position = AnalysisPositionOfGame(*logic);
    // The switch can only impose Renju; when it is off, the rule taken from the game stays.
    if (Toggle_Forbiden != nullptr && Toggle_Forbiden->isOn) position.rule = RuleSet::Renju;
    UIManager::Instance().ShowGameUI("AnalysisUI", {position});
}

void EditorLevelUI::BtnEvnt_Paste() {
    GameLogic* logic = GameLogic::Instance();
    // Copied before PastedStones runs, as that check moves the engine away from the board.
    const std::vector<BoardPoint> before = BoardStones();
    std::string refusal;
    const std::optional<std::vector<BoardPoint>> stones =
        HistoryTexts::PastedStones(rt::Clipboard::GetText(), CommonFunction::CurrentLanguage(), refusal,
                                   logic != nullptr ? logic->GetAI().get() : nullptr,
                                   logic != nullptr ? logic->GetRuleSet() : RuleSet::Freestyle);
    if (!stones) {
        PlayStones(before);  // the check played the paste on the engine: back to the board's stones
        HintManager::Instance().ShowHint(refusal);
        return;
    }
    // Only the board changes; the level fields keep their values.
    PlayStones(*stones);
}

std::optional<std::uint32_t> EditorLevelUI::ParseId(const std::string& text) {
    std::uint32_t value = 0;
    // The largest 32-bit id, 4294967295, has ten digits, so longer text is refused at once.
    // Leading zeros pass: "007" becomes 7 and names the same file as "7".
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Catches ten-digit values above the range, such as 4294967296.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string EditorLevelUI::SavePath(std::uint32_t id) {
    return "editor/" + std::to_string(id) + ".json";
}

std::string EditorLevelUI::ShippedPath(std::uint32_t id) {
    // 20003 gives "Levels/2/3". The comparison is strict, so 10000 itself is still a challenge,
    // "ChallengeLv/10000".
    if (id > 10000) return "Levels/" + std::to_string(id / 10000) + "/" + std::to_string(id % 10000);
    return "ChallengeLv/" + std::to_string(id);
}

std::optional<std::uint32_t> EditorLevelUI::ReadId() const {
    std::optional<std::uint32_t> id = ParseId(TextOf(Ipt_InputDateID));
    if (!id) Toast(kIdNotNumber);
    return id;
}

std::shared_ptr<const ChessMapData> EditorLevelUI::ReadRecord(std::uint32_t id, std::string& refusal) const {
    // The editor's own file first; anything of that name that is not a usable level is reported
    // with what is wrong, and the shipped level of the id is not passed off in its place.
    const std::string name = SavePath(id);
    const std::string& folder = rt::Device::DataFolder();
    const EAppLanguage language = CommonFunction::CurrentLanguage();
    std::error_code ec;
    // The error code keeps a failed query from throwing. Without a data folder the default status
    // counts as not existing, so both tests below fail and the shipped level is tried.
    const fs::file_status status =
        folder.empty() ? fs::file_status{} : fs::status(fs::path(folder) / name, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // Never opened: a pipe would block the reader, a folder has no text.
        rt::Log::Error(kTag, name + " is not a regular file; not loaded");
        refusal = CommonFunction::FormatText(CommonFunction::GetConstString(kNotAFile, language), name);
        return nullptr;
    }
    if (fs::is_regular_file(status)) {
        rt::Result<std::string> text = rt::ReadFileText((fs::path(folder) / name).string());
        // A read error is carried over into the parse result, so one branch reports both kinds of
        // failure.
        rt::Result<ChessMapData> data =
            text ? ParseChessMapData(text.value(), name) : rt::Result<ChessMapData>(text.error());
        if (!data) {
            rt::Log::Error(kTag, data.error().ToString());
            refusal = CommonFunction::FormatText(CommonFunction::GetConstString(kBadFile, language),
                                                 data.error().ToString());
            return nullptr;
        }
        return std::make_shared<const ChessMapData>(std::move(data.value()));
    }
    // The refusal is not set on this path, which is how the caller tells a missing level from a
    // broken file.
    return LoadChessMap(ShippedPath(id));
}

void EditorLevelUI::Toast(std::uint32_t textId, const std::string& argument) const {
    std::string text = CommonFunction::GetConstString(textId, CommonFunction::CurrentLanguage());
    // Texts without a placeholder are shown as they are, by leaving the argument empty.
    if (!argument.empty()) text = CommonFunction::FormatText(text, argument);
    HintManager::Instance().ShowHint(text);
}
