/*
 * Shows a run's console in a dock: a read-only, unwrapped, fixed-width output view that keeps at
 * most kLineLimit lines, an input line that is enabled only while waiting_ is set, and a state
 * label. Pressing Return in the input line runs TakeLine, which converts the line to CP932, echoes
 * it into the output, ends the wait and emits LineEntered. Each further line needs another
 * SetWaitingForInput(true).
 */
#include "ui/dialogs/CConsolePane.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/dialogs/QtText.h"

CConsolePane::CConsolePane(QWidget* parent) : QDockWidget(QStringLiteral("入出力"), parent) {
    setObjectName(QStringLiteral("console"));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable | QDockWidget::DockWidgetClosable);

    auto* body = new QWidget(this);
    output_ = new QPlainTextEdit(body);
    output_->setReadOnly(true);
    // The document drops its oldest blocks past this count, so the output of a long run stays
    // bounded.
    output_->setMaximumBlockCount(kLineLimit);
    output_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    output_->setLineWrapMode(QPlainTextEdit::NoWrap);
    input_ = new QLineEdit(body);
    input_->setEnabled(false);
    input_->setPlaceholderText(QStringLiteral("プログラムが入力を待つと、ここに入力できます"));
    state_ = new QLabel(body);
    state_->setWordWrap(true);
    auto* inputLabel = new QLabel(QStringLiteral("入力(&N):"), body);
    inputLabel->setBuddy(input_);

    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(inputLabel);
    inputRow->addWidget(input_, 1);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(output_, 1);
    layout->addLayout(inputRow);
    layout->addWidget(state_);
    setWidget(body);

    connect(input_, &QLineEdit::returnPressed, this, &CConsolePane::TakeLine);
}

void CConsolePane::AppendOutput(const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    QScrollBar& bar = *output_->verticalScrollBar();
    // Read before inserting, since the insertion moves the maximum.
    const bool atEnd = bar.value() == bar.maximum();
    // Of a flood of lines only the last ones would stay: the rest never goes in.
    qsizetype from = text.size();
    for (int lines = 0; lines <= kLineLimit && from > 0; ++lines) {
        from = text.lastIndexOf(QLatin1Char('\n'), from - 1);
    }
    QTextCursor end(output_->document());
    if (from > 0) {
        output_->clear();
        end = QTextCursor(output_->document());
    }
    end.movePosition(QTextCursor::End);
    end.insertText(from > 0 ? text.mid(from + 1) : text);
    if (atEnd) {
        bar.setValue(bar.maximum());  // follows the output unless the learner scrolled back
    }
}

void CConsolePane::ClearOutput() {
    output_->clear();
}

void CConsolePane::SetWaitingForInput(bool waiting) {
    waiting_ = waiting;
    input_->setEnabled(waiting);
    if (waiting) {
        show();
        input_->setFocus();
    }
}

void CConsolePane::SetStateText(const QString& text) {
    state_->setText(text);
}

void CConsolePane::TakeLine() {
    if (!waiting_) {
        return;
    }
    const QString line = input_->text();
    const std::optional<std::string> bytes = qttext::ToCp932(line);
    // The typed text stays in the field so it can be corrected, and the wait goes on.
    if (!bytes) {
        SetStateText(qttext::UnrepresentableMessage(line));
        return;
    }
    input_->clear();
    AppendOutput(line + QLatin1Char('\n'));
    // The wait ends before the signal, so a handler that at once asks for the next line is not
    // undone.
    SetWaitingForInput(false);
    emit LineEntered(*bytes);
}
