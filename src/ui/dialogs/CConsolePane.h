#pragma once

#include <QDockWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The pane where a program stepped through in the window prints and reads: what it printed,
// an input line that takes a line only while the program waits for one, and a line that
// says how the run stands. Typed text CP932 cannot hold is refused with a message.
class CConsolePane : public QDockWidget {
    Q_OBJECT

public:
    // How many lines of output are kept; older ones go first.
    static constexpr int kLineLimit = 2000;

    explicit CConsolePane(QWidget* parent = nullptr);

    void AppendOutput(const QString& text);
    // Forgets the output of the run before.
    void ClearOutput();
    // While the program waits for a line, the input line is enabled and takes the focus.
    void SetWaitingForInput(bool waiting);
    bool IsWaitingForInput() const { return waiting_; }
    void SetStateText(const QString& text);

    QPlainTextEdit& Output() const { return *output_; }
    QLineEdit& Input() const { return *input_; }
    QLabel& State() const { return *state_; }

signals:
    // A line the learner typed while the program waited, in CP932; it was also added to
    // the output as the program's terminal would echo it.
    void LineEntered(const std::string& line);

private:
    void TakeLine();

    QPlainTextEdit* output_;
    QLineEdit* input_;
    QLabel* state_;
    bool waiting_ = false;
};
