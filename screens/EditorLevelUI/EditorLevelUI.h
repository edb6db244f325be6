#pragma once
// The level editor: a free two-player board with the fields of a level, saved as a position
// record in the shipped format and loaded back by its id.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/ChessMapData.h"
#include "screens/EditorLevelUI/EditorLevelUIBase.h"

// Shown instead of the start screen and the menu when the root's `isEditorLevel` is set. Each
// showing starts an empty `Double` game; Save writes "editor/<id>.json" in the data folder with
// the stones played as presets and empty solutions (the puzzle tool's `--solve` fills them);
// Load reads that file, or else the shipped level or challenge of that id, onto the board.
class EditorLevelUI final : public EditorLevelUIBase {
public:
    static constexpr const char* NAME = "EditorLevelUI";

    EUICanvas GetUICanvas() override { return EUICanvas::Middle; }
    void OnInitialize(rt::RectTransform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;

    void BtnEvnt_Load();
    void BtnEvnt_Save();
    void BtnEvnt_Clear();
    void BtnEvnt_TakeBack();
    // The board as text on the clipboard, and a position from the clipboard onto the board.
    void BtnEvnt_Copy();
    void BtnEvnt_Paste();
    // Opens the free analysis on the board as it stands, under the rule of the switch.
    void BtnEvnt_Study();

    // A level id as typed: decimal digits only, within 32 bits; none otherwise. Only such an id
    // becomes a file name, so no input reaches a path outside editor/.
    static std::optional<std::uint32_t> ParseId(const std::string& text);
    // The file of a level id relative to the data folder.
    static std::string SavePath(std::uint32_t id);
    // The shipped resource of an id: a level (chapter x 10000 + number) or else a challenge.
    static std::string ShippedPath(std::uint32_t id);

    // The record the fields and the board make now (solutions empty); none when a field is not
    // usable, after the toast or log that says why.
    std::optional<ChessMapData> CollectRecord();
    // Fields and board from a record: a fresh two-player game with its stones played in order;
    // false (the fields unchanged) with a toast when the stones cannot be played as given.
    bool ShowRecord(const ChessMapData& record);

private:
    void Toast(std::uint32_t textId, const std::string& argument = {}) const;
    std::optional<std::uint32_t> ReadId() const;
    // The edited level of that id, else the shipped one; null with `refusal` set to the toast when
    // an edited file is there but cannot be used (not a regular file, unreadable, malformed).
    std::shared_ptr<const ChessMapData> ReadRecord(std::uint32_t id, std::string& refusal) const;
    // The stones on the board, in the order played.
    static std::vector<BoardPoint> BoardStones();
    // A fresh two-player game with these stones played in order.
    void PlayStones(const std::vector<BoardPoint>& stones);
};

// Registers the editor with the screen manager's factory.
void InstallEditorLevel();
