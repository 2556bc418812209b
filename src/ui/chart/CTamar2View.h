#pragma once

#include <QAbstractScrollArea>
#include <QPoint>

#include <functional>
#include <optional>
#include <string>

#include "edit/NodeClipboard.h"
#include "ui/chart/BreakpointSet.h"
#include "ui/chart/ChartDrawing.h"
#include "ui/chart/ChartHitTest.h"

class CJumpTargetWindow;
class COrder;
class COrderJump;
class CRoutine;
class CTamar2Doc;
class EditDialogs;
class Host;

// The chart view: shows one routine of the document as its flowchart, keeps a selection
// (a node's figure, or the gap below a node where a new instruction goes), and turns
// clicks, keys and the right-button drag into selection and scrolling, and commands,
// double clicks and keys into the editing operations. A goto's target is picked by a
// click while the prompt "何処ですか？" is up.
class CTamar2View : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kInitialSize = 100;  // scroll size before the first layout

    explicit CTamar2View(CTamar2Doc& document, QWidget* parent = nullptr);

    // The dialogs the editing operations ask through and the host of their messages;
    // without dialogs nothing can be edited.
    void SetEditing(EditDialogs* dialogs, Host* host);

    // Shows the document's routine of that name with its start node's gap selected,
    // scrolled to its top left (where the start is), unless it comes back after
    // Detach(true). Not while a goto's target is being picked.
    void ShowRoutine(const std::string& name);
    // Lays the routine out again at the current character size and redraws.
    void Relayout();
    // Makes (place, node) the selection and scrolls it into view; null changes nothing.
    void Select(int place, COrder* node);
    // Forgets the routine (before the document's routines are replaced), and a pick.
    // keepClipboard: the routines come back as another state of the same program (undo,
    // redo), whose variables the copy still names; the next routine shown keeps the
    // scroll position, and the selection made then is scrolled into view.
    void Detach(bool keepClipboard = false);

    // What the editing commands may do now; nothing while a target is being picked.
    // An instruction goes into a selected gap whose node has a next and is no branch.
    bool CanInsert() const;
    // Delete, cut and copy work on a selected figure.
    bool CanEditFigure() const;
    // Paste needs a node on the clipboard and a selection it may follow.
    bool CanPaste() const;

    // The editing operations on the selection; each does nothing where it cannot apply.
    // code: one of the insert codes of ChartEditor.
    void InsertInstruction(int code);
    void ChangeSelected();
    void DeleteSelected();
    void CopySelected();
    void CutSelected();
    void PasteAfterSelected();

    // While a program is being run step by step the chart only shows: no edit, no drop.
    // Selecting, scrolling and breakpoints still work. A run starts only without a pick.
    void SetRunning(bool running);
    bool IsRunning() const { return running_; }
    // Marks the figure of the routine a run stands on and scrolls it into view; the
    // routine must be the one shown. ClearRunMark takes the mark away.
    void SetRunMark(const COrder& node, ChartDrawing::RunMark mark);
    void ClearRunMark();
    const COrder* RunMarkNode() const { return runNode_; }

    // Sets or clears the breakpoint of the selected figure.
    void ToggleBreakpoint();
    const BreakpointSet& Breakpoints() const { return breakpoints_; }

    bool IsPicking() const { return pendingJump_ != nullptr; }
    // The goto whose target is being picked, and the prompt shown meanwhile.
    COrderJump* PendingJump() const { return pendingJump_; }
    CJumpTargetWindow* PickWindow() const { return pickWindow_; }
    // Gives up the pick: a goto just put in goes again, an existing one keeps its target.
    void CancelPicking();
    const NodeClipboard& Clipboard() const { return clipboard_; }

    void SetCharacterSize(int fs);
    int CharacterSize() const { return fs_; }
    void ToggleJapaneseConditions();

    CRoutine* Routine() const { return routine_; }
    COrder* SelectedNode() const { return selected_; }
    int SelectedPlace() const { return place_; }
    bool IsPanning() const { return panning_; }
    QPoint ScrollPosition() const;

    // Scroll bars of a chart window for a chart of the given size: ranges and page steps.
    static void ApplyScrollExtent(QAbstractScrollArea& area, int width, int height);

    // The point of the chart (logical pixels) under a point of the viewport.
    QPoint ToChart(const QPoint& viewportPoint) const;

signals:
    void SelectionChanged();
    void Relayouted();
    void FilesDropped(const QStringList& paths);
    // An editing operation is about to run on the selection.
    void EditStarting();
    // An edit changed the document, or a given-up pick took its change back; the
    // document's modified flag already says so. what: the edit, as the learner calls it.
    // Not while a goto's target is being picked: the edit is complete once it has one.
    void DocumentEdited(const QString& what);
    // What the editing commands may do changed without a new selection or layout: the
    // clipboard was filled, a pick began or ended.
    void CommandStatesChanged();
    // A breakpoint was set or cleared.
    void BreakpointsChanged();
    // The insert pop-up menu is wanted at that point of the screen.
    void InsertMenuRequested(const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Selects, or picks, what lies at the point; what was hit.
    ChartHit ClickAt(const QPoint& chartPoint);
    void UpdateScrollRange();
    void ScrollTo(int x, int y);
    void ScrollIntoView();
    void ScrollToShow(const COrder& node);
    bool MoveSelectionByKey(int key);
    bool HandleEditKey(int key);
    void RequestInsertMenuAtSelection();

    // The selection and the modified flag before an edit, given back when the pick of the
    // goto that edit put in is given up.
    struct Before {
        COrder* node = nullptr;
        int place = 0;
        bool modified = false;
    };
    // Runs an editing operation, named `what`, and carries out its outcome; a new node
    // gets `place`.
    void Perform(const QString& what, const std::function<EditOutcome(ChartEditor&)>& operation, int place);
    void ApplyOutcome(const EditOutcome& outcome, int place, const Before& before);
    void MarkModified();
    bool IsEditable() const;

    void StartPicking(COrderJump& jump, bool newJump, const Before& before);
    // A click while picking: a figure that may be jumped to becomes the target.
    void PickTarget(int place, COrder* node);
    void EndPicking();

    CTamar2Doc& document_;
    CRoutine* routine_ = nullptr;
    COrder* selected_ = nullptr;
    int place_ = 0;
    int fs_ = 12;
    int extentWidth_ = kInitialSize;
    int extentHeight_ = kInitialSize;
    bool panning_ = false;
    QPoint panStart_;  // chart point where the right button went down
    bool busy_ = false;
    bool keepScroll_ = false;  // the next routine shown is another state of the one before
    bool running_ = false;
    const COrder* runNode_ = nullptr;  // in the routine shown
    ChartDrawing::RunMark runMark_ = ChartDrawing::RunMark::Current;
    BreakpointSet breakpoints_;

    EditDialogs* dialogs_ = nullptr;
    Host* host_ = nullptr;
    NodeClipboard clipboard_;
    COrderJump* pendingJump_ = nullptr;
    bool pendingIsNew_ = false;
    QString editName_;  // the edit under way, or the one a pick completes
    Before beforePick_;
    CJumpTargetWindow* pickWindow_ = nullptr;
    std::optional<quint64> pickEndedAt_;  // time of the press that picked a target last
};
