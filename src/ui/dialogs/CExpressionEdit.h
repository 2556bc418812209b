#pragma once

#include <QColor>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "expr/ExpressionEditModel.h"

class CRoutine;
class ExpressionRenderer;
class QTextLayout;

// The one-line edit control of expressions: keeps the expression text and shows its
// rendering, each item in the item colour and as one indivisible piece, typed text in the
// literal colour. All editing happens in ExpressionEditModel; this widget only turns keys,
// clicks, the clipboard and the input method into calls on it, and draws the result with
// horizontal scrolling, a little larger than the texts around it. Text that CP932 cannot
// hold is refused with a message.
class CExpressionEdit : public QWidget {
    Q_OBJECT

public:
    static constexpr QRgb kLiteralColor = 0x555555;
    static constexpr QRgb kItemColor = 0x2222FF;

    explicit CExpressionEdit(QWidget* parent = nullptr);
    ~CExpressionEdit() override;

    // The routine whose variables render the items; none shows every item as "(val)".
    void SetRoutine(const CRoutine* routine);
    // Replaces the expression text (CP932); the caret goes to the start.
    void SetText(const std::string& text);
    const std::string& GetText() const { return model_.Source(); }
    // Inserts an item at the caret and puts the caret after it.
    void InsertItem(const std::string& item);
    // Types the text at the caret as the keyboard would; false when nothing went in.
    bool TypeText(const QString& text);
    // Moves the caret back by that many characters (an item counts as one).
    void StepCaretBack(int characters);
    // Shown greyed while the expression is empty (never part of the text).
    void SetPlaceholderText(const QString& text);
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return readOnly_; }

    // The shown text and the caret in it.
    QString DisplayText() const;
    int CursorPosition() const;
    const ExpressionEditModel& Model() const { return model_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // After every change of the shown text.
    void Changed();
    // When the control gets the focus.
    void FocusEntered();
    // A text was refused (a character CP932 cannot hold, the item marker); the message.
    void Refused(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool HandleEditKey(QKeyEvent* event);
    bool HandleMoveKey(QKeyEvent* event);
    void Copy() const;
    void Paste();
    void AfterEdit(ExpressionEditModel::EditResult result);
    void AfterMove();
    int QtPosition(std::size_t displayPos) const;
    std::size_t DisplayPosition(int qtPos) const;
    int PositionAt(const QPoint& point) const;
    void RebuildLayout();
    void KeepCaretVisible();
    void RestartBlink();
    QRect TextRect() const;
    int CaretX() const;

    ExpressionEditModel model_;
    std::unique_ptr<ExpressionRenderer> renderer_;
    std::unique_ptr<QTextLayout> layout_;
    QString display_;
    std::vector<std::size_t> byteOffsets_;  // display byte offset of every UTF-16 position
    QString placeholder_;
    QString preedit_;
    int preeditCursor_ = 0;
    bool readOnly_ = false;
    int scroll_ = 0;
    int blinkTimer_ = 0;
    bool caretShown_ = true;
};
