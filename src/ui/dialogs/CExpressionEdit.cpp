/*
 * Provides a single-line, self-painted editor for expressions whose text lives in an
 * ExpressionEditModel as CP932 source and as a CP932 display, where items show by the names a
 * renderer built from the routine gives them. The widget decodes the display into display_ and
 * keeps byteOffsets_ to translate between its UTF-16 positions and the model's byte offsets. It
 * lays the display out in one QTextLayout with literal and item colours. Key, mouse, clipboard and
 * input-method events call model operations; AfterEdit or AfterMove then lay out again, scroll the
 * caret into view and restart the blink. Text that CP932 cannot hold and the model's refused
 * marker are reported through Refused, and read-only still allows moving, selecting and copying.
 */
#include "ui/dialogs/CExpressionEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <algorithm>

#include "expr/ExpressionRenderer.h"
#include "model/Cp932.h"
#include "ui/dialogs/QtText.h"

namespace {

using Direction = ExpressionEditModel::Direction;
using EditResult = ExpressionEditModel::EditResult;

// Pixels between the style's line-edit contents rectangle and the text, used by TextRect and
// sizeHint alike.
constexpr int kHorizontalMargin = 3;
constexpr int kVerticalMargin = 2;
constexpr int kCaretWidth = 1;
// Expressions show a little larger than the other texts of their dialog, so that their
// symbols and parentheses read easily.
constexpr qreal kFontScale = 1.15;

// Empty text gives false, so keys that carry no text are not typed. Return carries a control
// character and so falls through to the dialog.
bool IsPrintable(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

}  // namespace

CExpressionEdit::CExpressionEdit(QWidget* parent) : QWidget(parent), layout_(std::make_unique<QTextLayout>()) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Each key press arrives as its own event rather than merged with the ones queued after it.
    setAttribute(Qt::WA_KeyCompression, false);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setBackgroundRole(QPalette::Base);
    QFont larger = font();
    larger.setPointSizeF(larger.pointSizeF() * kFontScale);
    setFont(larger);
    // Lays out the empty display, so byteOffsets_ and the text line exist before the first paint
    // or query.
    RebuildLayout();
}

CExpressionEdit::~CExpressionEdit() = default;

void CExpressionEdit::SetRoutine(const CRoutine* routine) {
    // A null routine leaves the model without a renderer.
    renderer_ = routine != nullptr ? std::make_unique<ExpressionRenderer>(*routine) : nullptr;
    model_.SetRenderer(renderer_.get());  // keeps the caret where it stood in the source
    RebuildLayout();
    emit Changed();
}

void CExpressionEdit::SetText(const std::string& text) {
    model_.SetSource(text);
    // New text is shown from its start.
    scroll_ = 0;
    RebuildLayout();
    emit Changed();
}

void CExpressionEdit::InsertItem(const std::string& item) {
    AfterEdit(model_.InsertItem(item));
}

bool CExpressionEdit::TypeText(const QString& text) {
    if (readOnly_) {
        return false;
    }
    const QString line = qttext::OneLine(text);
    std::optional<std::string> bytes = qttext::ToCp932(line);
    if (!bytes) {
        emit Refused(qttext::UnrepresentableMessage(line));
        return false;
    }
    const EditResult result = model_.Type(*bytes);
    AfterEdit(result);
    // Returns true only when the model reports a change. Read-only, unrepresentable or refused
    // input, and input that changes nothing, give false.
    return result == EditResult::Changed;
}

void CExpressionEdit::StepCaretBack(int characters) {
    // Moves left without extending once per count, then scrolls and restarts the blink once at the
    // end. A count of 0 or less only scrolls and restarts the blink.
    for (int step = 0; step < characters; ++step) {
        model_.MoveLeft(false);
    }
    AfterMove();
}

void CExpressionEdit::SetPlaceholderText(const QString& text) {
    placeholder_ = text;
    update();
}

void CExpressionEdit::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    update();
}

QString CExpressionEdit::DisplayText() const {
    return display_;
}

int CExpressionEdit::CursorPosition() const {
    // The model's caret is a byte offset in the display, translated here to a UTF-16 index of
    // display_.
    return QtPosition(model_.Caret());
}

void CExpressionEdit::AfterEdit(EditResult result) {
    // A refused marker is only reported: nothing is laid out again and Changed is not emitted.
    if (result == EditResult::RefusedMarker) {
        emit Refused(QStringLiteral("「&%」の並びはtamariskが内部で使うので、式の中に作ることはできません。"));
        return;
    }
    // Every other result lays out, scrolls and restarts the blink; only Changed also emits
    // Changed.
    RebuildLayout();
    KeepCaretVisible();
    RestartBlink();
    if (result == EditResult::Changed) {
        emit Changed();
    }
}

void CExpressionEdit::AfterMove() {
    KeepCaretVisible();
    RestartBlink();
    update();
}

// The display as a QString, and for every UTF-16 position the byte offset in the CP932
// display, so that positions translate both ways. The colours follow the model's items.
void CExpressionEdit::RebuildLayout() {
    const std::string& display = model_.Display();
    display_.clear();
    byteOffsets_.clear();
    // Each UTF-16 unit of a character gets the character's first byte. Example: the display "a変x"
    // is 4 CP932 bytes, because 変 takes two, so byteOffsets_ becomes 0, 1, 3 and, after the
    // closing entry, 4.
    for (std::size_t pos = 0; pos < display.size();) {
        const std::size_t length = cp932::CharLength(display, pos);
        const QString character = qttext::FromCp932(display.substr(pos, length));
        for (qsizetype unit = 0; unit < character.size(); ++unit) {
            byteOffsets_.push_back(pos);
        }
        display_ += character;
        pos += length;
    }
    // The closing entry stands for the end of the display. The vector then holds display_.size() +
    // 1 non-decreasing offsets, as QtPosition's binary search needs.
    byteOffsets_.push_back(display.size());

    QTextCharFormat literal;
    literal.setForeground(QColor::fromRgb(kLiteralColor));
    QTextCharFormat item;
    item.setForeground(QColor::fromRgb(kItemColor));
    // A composition in progress shows underlined at the caret and pushes what follows it.
    const int caret = CursorPosition();
    const int preeditLength = static_cast<int>(preedit_.size());
    QList<QTextLayout::FormatRange> formats{{0, int(display_.size()) + preeditLength, literal}};
    for (const ExpressionEditModel::ItemSpan& span : model_.Items()) {
        const int begin = QtPosition(span.displayBegin);
        // The preedit text is laid out at the caret, so items at or after the caret move right by
        // its length.
        const int shift = begin >= caret ? preeditLength : 0;
        formats.append({begin + shift, QtPosition(span.displayEnd) - begin, item});
    }
    if (preeditLength > 0) {
        QTextCharFormat composing = literal;
        composing.setFontUnderline(true);
        formats.append({caret, preeditLength, composing});
    }

    layout_->clearLayout();
    layout_->setText(display_);
    layout_->setFont(font());
    layout_->setFormats(formats);
    layout_->setPreeditArea(preedit_.isEmpty() ? -1 : caret, preedit_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout_->setTextOption(option);
    layout_->beginLayout();
    QTextLine line = layout_->createLine();
    if (line.isValid()) {
        line.setPosition(QPointF(0, 0));
    }
    layout_->endLayout();
    update();
}

int CExpressionEdit::QtPosition(std::size_t displayPos) const {
    // Returns the first UTF-16 index whose byte offset is not below displayPos, so a byte offset
    // inside a double-byte character rounds to the next character. With offsets 0, 1, 3, 4, byte 2
    // gives index 2.
    const auto found = std::lower_bound(byteOffsets_.begin(), byteOffsets_.end(), displayPos);
    return static_cast<int>(found - byteOffsets_.begin());
}

std::size_t CExpressionEdit::DisplayPosition(int qtPos) const {
    const int last = static_cast<int>(byteOffsets_.size()) - 1;
    // Out-of-range positions clamp to the start or end of the display. In the example above, index
    // 2 gives byte 3.
    return byteOffsets_[static_cast<std::size_t>(std::clamp(qtPos, 0, last))];
}

QRect CExpressionEdit::TextRect() const {
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // The style's line-edit contents area, inset by the margins. Text drawing, hit-testing and
    // scrolling are all measured from it.
    return contents.adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
}

int CExpressionEdit::CaretX() const {
    const QTextLine line = layout_->lineAt(0);
    if (!line.isValid()) {
        return 0;
    }
    // While a composition is in progress, the caret stands inside the preedit text at the input
    // method's cursor.
    const int preeditOffset = preedit_.isEmpty() ? 0 : preeditCursor_;
    return qRound(line.cursorToX(CursorPosition() + preeditOffset));
}

int CExpressionEdit::PositionAt(const QPoint& point) const {
    const QTextLine line = layout_->lineAt(0);
    if (!line.isValid()) {
        return 0;
    }
    // Turns widget x into layout x: the text's left edge is subtracted and the scrolled-out width
    // added.
    return line.xToCursor(point.x() - TextRect().left() + scroll_);
}

void CExpressionEdit::KeepCaretVisible() {
    const int width = TextRect().width();
    const int x = CaretX();
    // Example: width 200, caret x 250, scroll 0. Since 250 > 199, scroll becomes 51 and the caret
    // sits at the right edge.
    if (x - scroll_ > width - kCaretWidth) {
        scroll_ = x - width + kCaretWidth;
    } else if (x < scroll_) {
        scroll_ = x;
    }
    const QTextLine line = layout_->lineAt(0);
    // With text 260 wide, the scroll may be at most 260 + 1 - 200 = 61, so 51 stays. Text narrower
    // than the area allows no scroll at all.
    const int textWidth = line.isValid() ? qCeil(line.naturalTextWidth()) : 0;
    // No empty room after the text while part of it is scrolled out on the left.
    scroll_ = std::max(0, std::min(scroll_, std::max(0, textWidth + kCaretWidth - width)));
}

void CExpressionEdit::RestartBlink() {
    // The caret shows at once after every move or edit, then toggles every half flash time.
    caretShown_ = true;
    if (blinkTimer_ != 0) {
        killTimer(blinkTimer_);
        blinkTimer_ = 0;
    }
    const int interval = QApplication::cursorFlashTime() / 2;
    // A flash time of 0 leaves no timer and a steady caret, and without focus no timer runs.
    if (hasFocus() && interval > 0) {
        blinkTimer_ = startTimer(interval);
    }
}

void CExpressionEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blinkTimer_) {
        caretShown_ = !caretShown_;
        update();
    }
}

QSize CExpressionEdit::sizeHint() const {
    const QFontMetrics metrics(font());
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    // Leaves room for about 30 'x' characters on one line; the style then adds the frame as for a
    // line edit.
    const QSize text(metrics.horizontalAdvance(QLatin1Char('x')) * 30 + 2 * kHorizontalMargin,
                     metrics.height() + 2 * kVerticalMargin);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, this);
}

QSize CExpressionEdit::minimumSizeHint() const {
    const QSize hint = sizeHint();
    // Narrowest at a third of the preferred width; the height does not shrink.
    return {hint.width() / 3, hint.height()};
}

void CExpressionEdit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    if (readOnly_) {
        frame.state |= QStyle::State_ReadOnly;
    }
    // The background is drawn as the style's line-edit panel, marked read-only when editing is
    // off.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);

    const QRect text = TextRect();
    painter.setClipRect(text);
    const QTextLine line = layout_->lineAt(0);
    const qreal lineHeight = line.isValid() ? line.height() : QFontMetrics(font()).height();
    // The origin is shifted left by the scroll and centred vertically in the text area.
    const QPointF origin(text.left() - scroll_, text.top() + (text.height() - lineHeight) / 2);

    // The selection is passed to draw as extra formats on each paint, not stored in the layout.
    QList<QTextLayout::FormatRange> selections;
    if (model_.HasSelection()) {
        const int begin = QtPosition(model_.SelectionStart());
        QTextCharFormat selected;
        selected.setBackground(palette().brush(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
        selected.setForeground(palette().brush(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::HighlightedText));
        selections.append({begin, QtPosition(model_.SelectionEnd()) - begin, selected});
    }
    // The placeholder shows only while both the display and any composition are empty.
    if (display_.isEmpty() && preedit_.isEmpty() && !placeholder_.isEmpty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, placeholder_);
    }
    layout_->draw(&painter, origin, selections);
    // There is no caret without focus, during the off phase of the blink, or when read-only.
    if (hasFocus() && caretShown_ && !readOnly_) {
        const int preeditOffset = preedit_.isEmpty() ? 0 : preeditCursor_;
        layout_->drawCursor(&painter, origin, CursorPosition() + preeditOffset, kCaretWidth);
    }
}

bool CExpressionEdit::HandleMoveKey(QKeyEvent* event) {
    struct Move {
        QKeySequence::StandardKey key;
        void (ExpressionEditModel::*move)(bool);
        bool extend;
    };
    // The field holds one line only, so line and block start and end both go to MoveHome and
    // MoveEnd. The flag tells whether the selection is extended.
    static const Move moves[] = {
        {QKeySequence::MoveToPreviousChar, &ExpressionEditModel::MoveLeft, false},
        {QKeySequence::MoveToNextChar, &ExpressionEditModel::MoveRight, false},
        {QKeySequence::SelectPreviousChar, &ExpressionEditModel::MoveLeft, true},
        {QKeySequence::SelectNextChar, &ExpressionEditModel::MoveRight, true},
        {QKeySequence::MoveToStartOfLine, &ExpressionEditModel::MoveHome, false},
        {QKeySequence::MoveToEndOfLine, &ExpressionEditModel::MoveEnd, false},
        {QKeySequence::SelectStartOfLine, &ExpressionEditModel::MoveHome, true},
        {QKeySequence::SelectEndOfLine, &ExpressionEditModel::MoveEnd, true},
        {QKeySequence::MoveToStartOfBlock, &ExpressionEditModel::MoveHome, false},
        {QKeySequence::MoveToEndOfBlock, &ExpressionEditModel::MoveEnd, false},
        {QKeySequence::SelectStartOfBlock, &ExpressionEditModel::MoveHome, true},
        {QKeySequence::SelectEndOfBlock, &ExpressionEditModel::MoveEnd, true},
    };
    for (const Move& move : moves) {
        if (event->matches(move.key)) {
            (model_.*move.move)(move.extend);
            AfterMove();
            return true;
        }
    }
    // Moves, select-all and copy are handled here because keyPressEvent runs this even in
    // read-only mode.
    if (event->matches(QKeySequence::SelectAll)) {
        model_.SelectAll();
        AfterMove();
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return true;
    }
    return false;
}

bool CExpressionEdit::HandleEditKey(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return true;
    }
    if (event->matches(QKeySequence::Cut)) {
        // Cut copies and then deletes only when there is a selection, but the key is consumed
        // either way.
        if (model_.HasSelection()) {
            Copy();
            AfterEdit(model_.Delete());
        }
        return true;
    }
    if (event->key() == Qt::Key_Backspace) {
        AfterEdit(model_.Backspace());
        return true;
    }
    if (event->key() == Qt::Key_Delete) {
        AfterEdit(model_.Delete());
        return true;
    }
    // Keys with Ctrl, Alt or Meta are left unhandled, so they reach the dialog.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!command && IsPrintable(event->text())) {
        TypeText(event->text());
        return true;
    }
    return false;
}

void CExpressionEdit::keyPressEvent(QKeyEvent* event) {
    if (HandleMoveKey(event) || (!readOnly_ && HandleEditKey(event))) {
        event->accept();
        return;
    }
    // Enter, Escape and the rest belong to the dialog.
    event->ignore();
}

// The clipboard gets the text as it is shown: items by their names.
void CExpressionEdit::Copy() const {
    if (model_.HasSelection()) {
        QApplication::clipboard()->setText(qttext::FromCp932(model_.SelectedDisplay()));
    }
}

void CExpressionEdit::Paste() {
    // Clipboard text goes through TypeText, so it meets the same CP932 check and refusals as
    // typing.
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty()) {
        TypeText(text);
    }
}

void CExpressionEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The click point becomes a byte offset of the display; with Shift the selection extends to
    // it.
    model_.Click(DisplayPosition(PositionAt(event->position().toPoint())),
                 event->modifiers().testFlag(Qt::ShiftModifier));
    AfterMove();
}

void CExpressionEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    // Dragging selects: an item the mouse reaches is taken whole.
    const std::size_t pos = DisplayPosition(PositionAt(event->position().toPoint()));
    // The direction follows whether the mouse is at or after the anchor.
    model_.SetCaret(pos, pos >= model_.Anchor() ? Direction::Forward : Direction::Backward, true);
    AfterMove();
}

void CExpressionEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A double click selects the whole expression, not a word.
        model_.SelectAll();
        AfterMove();
    }
}

// Nothing reaches the expression while a composition is in progress: the composed text is
// only shown at the caret. The committed text is typed once, as from the keyboard.
void CExpressionEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (readOnly_) {
        event->ignore();
        return;
    }
    preedit_ = event->preeditString();
    // The composition's cursor defaults to its end unless the event carries a Cursor attribute.
    preeditCursor_ = static_cast<int>(preedit_.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = attribute.start;
        }
    }
    // An input method may replace text around the caret (a reconversion, a correction):
    // that range is selected first, so that the commit replaces it, items as a whole.
    if (event->replacementLength() > 0) {
        // The replacement start is relative to the caret: with the caret at 5, start -2 and length
        // 2, positions 3 to 5 are selected.
        const int start = CursorPosition() + event->replacementStart();
        model_.SetCaret(DisplayPosition(start), Direction::Backward);
        model_.SetCaret(DisplayPosition(start + event->replacementLength()), Direction::Forward, true);
        if (event->commitString().isEmpty()) {
            // With nothing to commit, the replaced range is just deleted.
            AfterEdit(model_.Delete());
        }
    }
    if (!event->commitString().isEmpty()) {
        TypeText(event->commitString());
    }
    // The layout is rebuilt even without a commit, because the preedit text shown at the caret is
    // taken from every event.
    RebuildLayout();
    KeepCaretVisible();
    event->accept();
}

QVariant CExpressionEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        // Input methods are turned off while read-only.
        return !readOnly_;
    case Qt::ImCursorRectangle: {
        const QRect text = TextRect();
        // Given in widget coordinates with the scroll included, so the input method can place its
        // window at the caret.
        const int x = text.left() - scroll_ + CaretX();
        return QRect(x, text.top(), kCaretWidth, text.height());
    }
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return CursorPosition();
    case Qt::ImAnchorPosition:
        return QtPosition(model_.Anchor());
    case Qt::ImSurroundingText:
        // The surrounding text is the display, with items by name, which matches the UTF-16
        // positions reported above.
        return display_;
    case Qt::ImCurrentSelection:
        return qttext::FromCp932(model_.SelectedDisplay());
    case Qt::ImHints:
        return int(Qt::ImhNone);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void CExpressionEdit::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    RestartBlink();
    update();
    emit FocusEntered();
}

void CExpressionEdit::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (blinkTimer_ != 0) {
        killTimer(blinkTimer_);
        blinkTimer_ = 0;
    }
    if (!preedit_.isEmpty()) {
        // An unfinished composition is dropped, never typed into the expression.
        preedit_.clear();
        RebuildLayout();
    }
    update();
}

void CExpressionEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    KeepCaretVisible();  // a wider control shows the start of the text again
}

void CExpressionEdit::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // The layout takes the font in RebuildLayout, and sizeHint depends on the font's metrics,
        // so both are redone.
        RebuildLayout();
        updateGeometry();
    }
}
