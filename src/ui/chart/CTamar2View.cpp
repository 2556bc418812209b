/*
 * Shows one routine of the document as a scrolled flowchart and keeps a selection as a node plus a
 * place: 1 for its figure, 0 for the gap below it. Mouse, key and drop events become selection,
 * panning, scrolling or edits. Each edit goes through Perform, which builds a ChartEditor over the
 * routine and dialogs, runs the operation, and hands its outcome to ApplyOutcome. ApplyOutcome
 * moves the selection, lays the chart out again, may start a goto-target pick and marks the
 * document modified. While pendingJump_ is set, clicks go to PickTarget instead of selecting, and
 * the editing commands are off; CancelPicking uses beforePick_ to take a freshly inserted goto
 * back out.
 */
#include "ui/chart/CTamar2View.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <algorithm>

#include "model/COrderJump.h"
#include "model/CTamar2Doc.h"
#include "ui/chart/CJumpTargetWindow.h"
#include "ui/chart/CMyWindow.h"
#include "ui/chart/ChartDrawing.h"
#include "ui/chart/ChartHitTest.h"
#include "ui/chart/ChartLayout.h"
#include "ui/chart/QtChartSurface.h"

namespace {

// The scroll position that brings point p of the chart into a window of size `window`,
// for one axis: the classic rule keeps a margin at the near edge and centres a point that
// went past the far one.
int ScrollAxisToShow(int p, int pos, int window, int cell, int extent, int nearMargin, int centreShift) {
    // Past the far edge, p is centred and then clamped into [0, extent - window]. For example,
    // p=900, pos=0, window=400, cell=100, shift=8 and extent=1000 give 900-200+8 = 708, capped to
    // 600.
    if (p - pos > window - cell) {
        pos = p - window / 2 + centreShift;
        pos = std::min(pos, extent - window);
        return std::max(pos, 0);
    }
    // Nearer than nearMargin to the near edge, or before it: p ends up nearMargin inside, never
    // below 0. For example, p=50, pos=100 and margin 20 give 30.
    if (p - pos < nearMargin) {
        return std::max(p - nearMargin, 0);
    }
    return pos;
}

// The figures a goto may jump to: the instructions themselves, not the joins, captions
// and loop ends that only draw a structure.
bool IsJumpTarget(const COrder& node) {
    return !IsCompanionKind(node.kind) && node.kind != ORDER_LOOP_END;
}

}  // namespace

CTamar2View::CTamar2View(CTamar2Doc& document, QWidget* parent) : QAbstractScrollArea(parent), document_(document) {
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole viewport white itself, so Qt's own background fill is not needed.
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    // Until a routine is laid out, the extent is kInitialSize each way.
    UpdateScrollRange();
}

void CTamar2View::SetEditing(EditDialogs* dialogs, Host* host) {
    dialogs_ = dialogs;
    host_ = host;
    // IsEditable depends on dialogs_, so the enabled commands may change here.
    emit CommandStatesChanged();
}

void CTamar2View::ShowRoutine(const std::string& name) {
    // A pick belongs to the routine shown, so the call is ignored while one is under way.
    if (IsPicking()) {
        return;
    }
    // A null result leaves the view empty: the selection becomes null as well.
    CRoutine* shown = document_.FindRoutine(name);
    if (routine_ != nullptr && shown != routine_) {
        clipboard_.Clear();  // its variable references belong to the routine it came from
    }
    routine_ = shown;
    // A run mark points into the previous routine's nodes, so it is dropped.
    runNode_ = nullptr;
    breakpoints_.Restore(document_);  // the marks of a program rebuilt by undo or redo
    selected_ = routine_ != nullptr ? routine_->head : nullptr;
    place_ = 0;
    Relayout();
    if (!keepScroll_) {
        ScrollTo(0, 0);  // a program or routine just opened starts where its start is
    }
    // Only the first ShowRoutine after Detach(true) keeps the scroll position.
    keepScroll_ = false;
    emit SelectionChanged();
}

void CTamar2View::Detach(bool keepClipboard) {
    // The pick ends first, so neither its window nor pendingJump_ outlives the routine.
    EndPicking();
    if (keepClipboard) {
        // Breakpoints are remembered here for Restore in the next ShowRoutine; otherwise they are
        // dropped with the clipboard.
        breakpoints_.Remember(document_);
    } else {
        clipboard_.Clear();
        breakpoints_.Clear();
    }
    runNode_ = nullptr;
    keepScroll_ = keepClipboard;
    routine_ = nullptr;
    selected_ = nullptr;
    place_ = 0;
}

void CTamar2View::Relayout() {
    breakpoints_.Prune(document_);
    if (routine_ != nullptr) {
        // Layout writes the extents into the routine, and the view copies them for its scroll
        // range. With no routine, the old extents stay.
        ChartLayout::LayoutRoutine(*routine_, fs_);
        extentWidth_ = routine_->extentWidth;
        extentHeight_ = routine_->extentHeight;
        // Only a routine window that is a CMyWindow is redrawn.
        if (auto* overview = dynamic_cast<CMyWindow*>(routine_->window)) {
            overview->Redraw();
        }
    }
    UpdateScrollRange();
    viewport()->update();
    emit Relayouted();
}

void CTamar2View::SetCharacterSize(int fs) {
    fs_ = fs;
    Relayout();
}

void CTamar2View::ToggleJapaneseConditions() {
    // Any nonzero value turns to 0 and 0 turns to 1. Only a repaint follows, no Relayout.
    document_.japaneseConditions = document_.japaneseConditions != 0 ? 0 : 1;
    viewport()->update();
}

QPoint CTamar2View::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

// Adds the scroll offset: scrolled to (100, 40), viewport point (10, 10) is chart point (110, 50).
QPoint CTamar2View::ToChart(const QPoint& viewportPoint) const {
    return viewportPoint + ScrollPosition();
}

void CTamar2View::ApplyScrollExtent(QAbstractScrollArea& area, int width, int height) {
    const QSize window = area.viewport()->size();
    // The maximum is extent minus window, never negative. A 1000-pixel chart in a 400-pixel
    // viewport scrolls over 0..600, and a chart smaller than the window does not scroll.
    area.horizontalScrollBar()->setRange(0, std::max(0, width - window.width()));
    area.verticalScrollBar()->setRange(0, std::max(0, height - window.height()));
    area.horizontalScrollBar()->setPageStep(window.width());
    area.verticalScrollBar()->setPageStep(window.height());
}

void CTamar2View::UpdateScrollRange() {
    ApplyScrollExtent(*this, extentWidth_, extentHeight_);
}

void CTamar2View::ScrollTo(int x, int y) {
    // QScrollBar::setValue clamps into the range, so callers may pass values outside it.
    horizontalScrollBar()->setValue(x);
    verticalScrollBar()->setValue(y);
}

void CTamar2View::Select(int place, COrder* node) {
    if (node == nullptr) {
        return;
    }
    // While picking, a click picks a goto target instead and the selection stays as it was.
    if (IsPicking()) {
        PickTarget(place, node);
        return;
    }
    selected_ = node;
    place_ = place;
    viewport()->update();
    // Scrolls after selected_ is set, because ScrollIntoView reads it.
    ScrollIntoView();
    emit SelectionChanged();
}

void CTamar2View::ScrollIntoView() {
    // Needs a non-null selected_; Select checks the node before it gets here.
    ScrollToShow(*selected_);
}

void CTamar2View::ScrollToShow(const COrder& node) {
    const ChartPoint p = ChartLayout::CellPoint(node, 0, CORNER_TOP_LEFT, fs_);
    const ChartPoint cell = ChartLayout::CellPoint(1, 1, 0, CORNER_TOP_LEFT, fs_);
    const QSize window = viewport()->size();
    const QPoint pos = ScrollPosition();
    // Horizontally the margin is 8 and a centred point sits 8 pixels left of the middle.
    // Vertically the margin is 20 with no shift.
    ScrollTo(ScrollAxisToShow(p.x, pos.x(), window.width(), cell.x, extentWidth_, 8, 8),
             ScrollAxisToShow(p.y, pos.y(), window.height(), cell.y, extentHeight_, 20, 0));
}

void CTamar2View::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    if (routine_ == nullptr) {
        return;
    }
    const QPoint origin = ScrollPosition();
    // Paints in chart coordinates. visible is the chart rectangle under the viewport, which lets
    // DrawRoutine skip nodes far from it.
    painter.translate(-origin);
    QtChartSurface surface(painter);
    const ChartRect visible{origin.x(), origin.y(), origin.x() + viewport()->width(), origin.y() + viewport()->height()};
    if (runNode_ != nullptr) {
        // Drawn before the routine, so the figure covers the filled frame and only its border
        // shows.
        ChartDrawing::DrawRunFrame(surface, *runNode_, runMark_, fs_);
    }
    ChartDrawing::DrawRoutine(surface, *routine_, fs_, visible);
    for (const COrder* node : breakpoints_.In(*routine_)) {
        ChartDrawing::DrawBreakpoint(surface, *node, fs_);
    }
    // The selection comes last, as a NotXor rectangle over everything else.
    ChartDrawing::DrawSelection(surface, selected_, place_, fs_);
}

void CTamar2View::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The viewport size changed, so ranges and page steps must follow it.
    UpdateScrollRange();
}

ChartHit CTamar2View::ClickAt(const QPoint& chartPoint) {
    if (routine_ == nullptr) {
        return {};
    }
    // A hit with no node leaves the selection as it was, since Select ignores null.
    const ChartHit hit = ChartHitTest::HitTest(*routine_, chartPoint.x(), chartPoint.y(), fs_);
    Select(hit.place, hit.node);
    return hit;
}

void CTamar2View::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // The right button starts panning in any state. Grabbing the mouse keeps moves outside the
        // viewport arriving.
        panning_ = true;
        panStart_ = ToChart(event->position().toPoint());
        viewport()->grabMouse();
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    // busy_ keeps another press from running while one is still being handled.
    if (event->button() != Qt::LeftButton || panning_ || busy_) {
        return;
    }
    busy_ = true;
    // The press that ends a pick records its time in pickEndedAt_ for mouseDoubleClickEvent.
    const bool picking = IsPicking();
    ClickAt(ToChart(event->position().toPoint()));
    if (picking && !IsPicking()) {
        pickEndedAt_ = event->timestamp();
    }
    busy_ = false;
}

void CTamar2View::mouseMoveEvent(QMouseEvent* event) {
    if (!panning_) {
        return;
    }
    // The chart point under the cursor moves back to the press point.
    const QPoint moved = panStart_ - ToChart(event->position().toPoint());
    const QPoint target = ScrollPosition() + moved;
    ScrollTo(target.x(), target.y());  // the scroll bars keep it within the chart
}

void CTamar2View::mouseReleaseEvent(QMouseEvent* event) {
    // Only a right-button release ends a pan.
    if (event->button() == Qt::RightButton && panning_) {
        panning_ = false;
        viewport()->releaseMouse();
        viewport()->unsetCursor();
    }
}

void CTamar2View::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || panning_ || busy_ || routine_ == nullptr) {
        return;
    }
    // The second press of the pair, which not every platform delivers as a press of its
    // own: it selects what lies under the pointer, or picks a target.
    const bool picking = IsPicking();
    const QPoint point = event->position().toPoint();
    busy_ = true;
    const ChartHit hit = ClickAt(ToChart(point));
    // A double click whose first click picked a target has done its work.
    const bool pickedByThisClick =
        picking || (pickEndedAt_ && event->timestamp() - *pickEndedAt_ <=
                                        ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval()));
    // A pick that ended within the double-click interval counts as this click's work. For example,
    // an end at 1000 ms, a 400 ms interval and this event at 1300 mean nothing more happens.
    // Otherwise a figure opens its change dialog and a gap asks for the insert menu when editing
    // is allowed.
    if (!pickedByThisClick && hit.node != nullptr) {
        if (hit.place == 1) {
            ChangeSelected();
        } else if (IsEditable()) {
            emit InsertMenuRequested(viewport()->mapToGlobal(point));
        }
    }
    busy_ = false;
}

bool CTamar2View::MoveSelectionByKey(int key) {
    COrder* node = selected_;
    // Up from a gap goes to its own figure, and from a figure to the previous node's gap. Down
    // from a figure goes to its gap, and from a gap to the next node's figure. Down needs a next,
    // and the arrow keys are consumed even when nothing moves.
    switch (key) {
    case Qt::Key_Up:
        if (place_ == 0) {
            Select(1, node);
        } else if (node->prev != nullptr) {
            Select(0, node->prev);
        }
        return true;
    case Qt::Key_Down:
        if (node->next != nullptr) {
            if (place_ == 0) {
                Select(1, node->next);
            } else {
                Select(0, node);
            }
        }
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // As a click in the neighbouring column, level with the selection.
        const int width = 12 * fs_ + 8;
        const ChartPoint p = ChartLayout::CellPoint(*node, 0, CORNER_BOTTOM_RIGHT, fs_);
        const int x = key == Qt::Key_Right ? p.x + width / 2 : p.x - width - width / 2;
        // Level with the selection: 4 above the figure's bottom for a figure, 8 below it for a
        // gap.
        const int y = place_ == 1 ? p.y - 4 : p.y + 8;
        if (!busy_ && !panning_) {
            // Goes through ClickAt, so while picking the key picks a target in the neighbouring
            // column.
            ClickAt({x, y});
        }
        return true;
    }
    default:
        return false;
    }
}

bool CTamar2View::HandleEditKey(int key) {
    switch (key) {
    // Return changes a figure or asks for the menu at a gap; Insert acts only on a gap. Both keys
    // are consumed either way.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (place_ == 1) {
            ChangeSelected();
        } else {
            RequestInsertMenuAtSelection();
        }
        return true;
    case Qt::Key_Insert:
        if (place_ == 0) {
            RequestInsertMenuAtSelection();
        }
        return true;
    default:
        return false;
    }
}

void CTamar2View::RequestInsertMenuAtSelection() {
    if (!IsEditable()) {
        return;
    }
    const ChartPoint p = ChartLayout::CellPoint(*selected_, 0, CORNER_BOTTOM_RIGHT, fs_);
    // The menu goes at the cell's bottom-right corner, turned from chart into viewport and then
    // screen coordinates.
    emit InsertMenuRequested(viewport()->mapToGlobal(QPoint(p.x, p.y) - ScrollPosition()));
}

void CTamar2View::keyPressEvent(QKeyEvent* event) {
    // Escape while picking cancels the pick instead of reaching the scroll area.
    if (IsPicking() && event->key() == Qt::Key_Escape) {
        CancelPicking();
        return;
    }
    // Edit keys first, then movement. Keys neither handles, and every key without a selection, go
    // to QAbstractScrollArea.
    if (selected_ != nullptr && (HandleEditKey(event->key()) || MoveSelectionByKey(event->key()))) {
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CTamar2View::dragEnterEvent(QDragEnterEvent* event) {
    // No other program comes in while a target is being picked.
    if (event->mimeData()->hasUrls() && !IsPicking() && !running_) {
        event->acceptProposedAction();
    }
}

void CTamar2View::dropEvent(QDropEvent* event) {
    // Only the first item dropped counts; one that is no local file is named as it is, so
    // that it is refused as not being a program file.
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    }
    // With no URLs, the drop is not accepted and no signal is sent.
    if (!paths.isEmpty()) {
        event->acceptProposedAction();
        emit FilesDropped(paths);
    }
}

bool CTamar2View::IsEditable() const {
    // Every Can* check and RequestInsertMenuAtSelection go through this test.
    return routine_ != nullptr && selected_ != nullptr && dialogs_ != nullptr && !IsPicking() && !running_;
}

void CTamar2View::SetRunning(bool running) {
    running_ = running;
    // IsEditable reads running_, so command states may change.
    emit CommandStatesChanged();
}

void CTamar2View::SetRunMark(const COrder& node, ChartDrawing::RunMark mark) {
    // Keeps a pointer to the node. ShowRoutine, Detach and Perform drop it before the nodes can
    // change.
    runNode_ = &node;
    runMark_ = mark;
    ScrollToShow(node);
    viewport()->update();
}

void CTamar2View::ClearRunMark() {
    // Repaints only when there was a mark to remove.
    if (runNode_ != nullptr) {
        runNode_ = nullptr;
        viewport()->update();
    }
}

void CTamar2View::ToggleBreakpoint() {
    // Breakpoints sit on figures only.
    if (routine_ == nullptr || selected_ == nullptr || place_ != 1) {
        return;
    }
    breakpoints_.Toggle(*routine_, *selected_);
    viewport()->update();
    emit BreakpointsChanged();
}

bool CTamar2View::CanInsert() const {
    return IsEditable() && place_ == 0 && ChartEditor::CanInsertAfter(selected_);
}

bool CTamar2View::CanEditFigure() const {
    return IsEditable() && place_ == 1;
}

bool CTamar2View::CanPaste() const {
    return IsEditable() && clipboard_.HasNode() && NodeClipboard::CanPasteAfter(selected_);
}

void CTamar2View::InsertInstruction(int code) {
    if (CanInsert()) {
        // Insert and change give the resulting node place 1. Delete, cut and paste keep the
        // current place.
        Perform(QStringLiteral("命令の追加"),
                [this, code](ChartEditor& editor) { return editor.InsertAfter(selected_, code); }, 1);
    }
}

void CTamar2View::ChangeSelected() {
    if (CanEditFigure()) {
        Perform(QStringLiteral("命令の変更"), [this](ChartEditor& editor) { return editor.EditNode(selected_); }, 1);
    }
}

void CTamar2View::DeleteSelected() {
    if (CanEditFigure()) {
        Perform(QStringLiteral("命令の削除"), [this](ChartEditor& editor) { return editor.DeleteNode(selected_); },
                place_);
    }
}

void CTamar2View::CopySelected() {
    if (CanEditFigure()) {
        // A copy changes no document, so it bypasses Perform; only CanPaste may have changed.
        clipboard_.Copy(*selected_);
        emit CommandStatesChanged();
    }
}

void CTamar2View::CutSelected() {
    if (CanEditFigure()) {
        Perform(QStringLiteral("切り取り"), [this](ChartEditor& editor) { return clipboard_.Cut(editor, selected_); },
                place_);
        // The clipboard now holds a node.
        emit CommandStatesChanged();
    }
}

void CTamar2View::PasteAfterSelected() {
    // Paste ignores the editor it is given and works through the clipboard on the routine.
    if (CanPaste()) {
        Perform(QStringLiteral("貼り付け"),
                [this](ChartEditor&) { return clipboard_.Paste(*routine_, selected_, host_); }, place_);
    }
}

void CTamar2View::Perform(const QString& what, const std::function<EditOutcome(ChartEditor&)>& operation,
                          int place) {
    ClearRunMark();  // the figure of a fault may go with the edit
    emit EditStarting();
    editName_ = what;
    // Kept by StartPicking, so a given-up pick of a new goto can restore these.
    const Before before{selected_, place_, document_.IsModified()};
    // A fresh editor for each operation. The Can* checks ensure routine_ and dialogs_ are
    // non-null.
    ChartEditor editor(*routine_, *dialogs_, host_);
    const EditOutcome outcome = operation(editor);
    ApplyOutcome(outcome, place, before);
}

void CTamar2View::ApplyOutcome(const EditOutcome& outcome, int place, const Before& before) {
    // The selection moves first: a delete may have destroyed the node selected so far,
    // and the layout's listeners read the selection.
    if (outcome.select != nullptr) {
        selected_ = outcome.select;
        place_ = place;
    }
    if (outcome.changed) {
        Relayout();
    }
    if (outcome.select != nullptr) {
        // Selects again after the layout to scroll into view and emit SelectionChanged. Picking
        // starts only below, so Select cannot pick here.
        Select(place, outcome.select);
    }
    if (outcome.pickTarget != nullptr) {
        StartPicking(*outcome.pickTarget, outcome.newJump, before);
        if (!outcome.newJump) {
            // A completed pick for an existing jump is reported under this name.
            editName_ = QStringLiteral("ジャンプ先");
        }
    }
    // Told last, so that listeners see whether the edit still waits for a goto's target.
    if (outcome.changed) {
        MarkModified();
    }
}

void CTamar2View::MarkModified() {
    // Sends editName_, which a pick may have renamed since the edit began.
    document_.SetModifiedFlag(true);
    emit DocumentEdited(editName_);
}

void CTamar2View::StartPicking(COrderJump& jump, bool newJump, const Before& before) {
    // A non-null pendingJump_ is what IsPicking tests; from here on, Select routes clicks to
    // PickTarget.
    pendingJump_ = &jump;
    pendingIsNew_ = newJump;
    beforePick_ = before;
    pickWindow_ = new CJumpTargetWindow(this);
    // Closing the prompt gives up the pick.
    connect(pickWindow_, &QDialog::rejected, this, &CTamar2View::CancelPicking);
    // Beside the chart's top right corner, where it hides the least of the chart.
    pickWindow_->adjustSize();
    const QPoint corner = viewport()->mapToGlobal(viewport()->rect().topRight());
    // The prompt's right edge sits at the viewport's top-right corner.
    pickWindow_->move(corner.x() - pickWindow_->frameGeometry().width(), corner.y());
    pickWindow_->show();
    // Focus returns to the chart so that Escape and arrow keys reach keyPressEvent while the
    // prompt is up.
    window()->activateWindow();
    setFocus();
    emit CommandStatesChanged();
}

void CTamar2View::PickTarget(int place, COrder* node) {
    // Only a figure may be a target: not a gap, not the jump itself, not a companion node or loop
    // end.
    if (place != 1 || node == pendingJump_ || !IsJumpTarget(*node)) {
        return;
    }
    // Compared before setting, so picking the current target ends the pick without marking the
    // document modified.
    const bool retargeted = pendingJump_->GetTarget() != node;
    pendingJump_->SetTarget(node);
    // The pick ends before Relayout, so listeners of Relayouted and DocumentEdited see IsPicking
    // false.
    EndPicking();
    Relayout();  // the overview shows the jump's new line too
    if (retargeted) {
        MarkModified();
    }
}

void CTamar2View::CancelPicking() {
    if (!IsPicking()) {
        return;
    }
    // Copied because EndPicking clears them.
    COrderJump* jump = pendingJump_;
    const bool newJump = pendingIsNew_;
    EndPicking();
    if (!newJump) {
        return;  // an existing jump keeps the target it had
    }
    // The goto goes again, and the chart is as it was before it came in.
    ChartEditor(*routine_, *dialogs_, host_).DeleteNode(jump);
    // Restored from before the edit, since the deleted goto may have been the selection.
    selected_ = beforePick_.node;
    place_ = beforePick_.place;
    // A document unmodified before the insert becomes unmodified again.
    document_.SetModifiedFlag(beforePick_.modified);
    Relayout();
    Select(beforePick_.place, beforePick_.node);
    emit DocumentEdited(editName_);
}

void CTamar2View::EndPicking() {
    pendingJump_ = nullptr;
    if (pickWindow_ != nullptr) {
        // Disconnected so that no later signal of the window reaches this view. deleteLater
        // because this can run inside the window's own rejected signal.
        pickWindow_->disconnect(this);
        pickWindow_->hide();
        pickWindow_->deleteLater();
        pickWindow_ = nullptr;
    }
    emit CommandStatesChanged();
}
