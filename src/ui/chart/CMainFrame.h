#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <optional>

#include "ui/chart/CommandId.h"

class CSpeedControl;
class CTamar2Doc;
class CTamar2View;
class QAction;
class QMenu;
class QUndoStack;

// The main window: the menu bar, the chart view and the status bar. Commands are actions
// named by their command identifiers; the application connects the ones it handles, and
// the frame keeps their enabled and checked states up to date.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int kInitialWidth = 500;
    static constexpr int kInitialHeight = 400;

    explicit CMainFrame(CTamar2Doc& document, QWidget* parent = nullptr);

    CTamar2View& View() const { return *view_; }
    QAction* Action(CommandId id) const;
    // The pop-up menu of insert commands (the same items as the "命令の追加" menu).
    QMenu* InsertMenu() const { return insertPopup_; }
    // The pace of a continued run, on the run toolbar and in the menu "速さ".
    CSpeedControl& SpeedControl() const { return *speed_; }

    // Asked before the window closes; false keeps it open.
    void SetCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }
    // The editing history "元に戻す" and "やり直し" work on; their states and status texts
    // follow it.
    void SetUndoStack(QUndoStack* stack);
    // Title from the document, with the modified mark.
    void UpdateTitle();
    // Enabled and checked states of every command from the view and the document.
    void UpdateCommandStates();

    static QString IdleMessage();

    // The whole chart of the routine shown, with the selection, on the clipboard. What
    // kept it off (a picture too large to make) when nothing was copied.
    std::optional<QString> CopyPicture();
    // How long saving a picture runs before a dialog shows how far it has come.
    static constexpr int kProgressDelayMs = 500;

    // The whole chart as a PNG, SVG or PDF file, by the name's extension, with a progress
    // dialog (a child of the window) whose cancel stops the saving and leaves the file as
    // it was. What went wrong when it was not saved; nothing when it was, or was cancelled.
    std::optional<QString> SavePicture(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* AddCommand(QMenu* menu, CommandId id, const QString& label, const QString& statusText,
                        const QKeySequence& shortcut = {});
    void BuildMenus();
    void BuildInsertCommands(QMenu* menu);
    void BuildStatusBar();
    void BuildRunToolBar();
    void ConnectViewCommands();
    // Asks for a file and saves the chart in it, telling why when it cannot.
    void AskAndSavePicture();
    void ShowWarning(const QString& text);
    // Insert, delete, cut, copy, paste and the insert pop-up menu, run by the view.
    void ConnectEditCommands();
    void UpdateUndoCommands();

    CTamar2Doc& document_;
    CTamar2View* view_;
    std::map<int, QAction*> actions_;
    QMenu* insertPopup_ = nullptr;
    CSpeedControl* speed_;
    QUndoStack* undoStack_ = nullptr;
    std::function<bool()> closeGuard_;
};
