#pragma once

#include <QDialog>

#include "model/Host.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

// "出力ファイル": the name and the folder of the source file about to be written, and the
// form it is written in (classic Shift_JIS with CR LF, or UTF-8 with LF).
class COutputFileDialog : public QDialog {
    Q_OBJECT

public:
    explicit COutputFileDialog(const OutputFileChoice& proposal, QWidget* parent = nullptr);

    OutputFileChoice Choice() const;
    QLineEdit& FileNameEdit() const { return *fileName_; }
    QLineEdit& DirectoryEdit() const { return *directory_; }
    QPushButton& OkButton() const { return *ok_; }
    QRadioButton& ShiftJisButton() const { return *shiftJis_; }

private:
    QLineEdit* fileName_;
    QLineEdit* directory_;
    QRadioButton* shiftJis_;
    QRadioButton* utf8_;
    QPushButton* ok_;
};
