#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <string>

class CTamar2Doc;
class QLineEdit;
class QPlainTextEdit;

// "このプログラムについて": edits the program name, the author and the comment of a
// program. Takes the three texts in (CP932) and, after OK, hands them back the same way.
class CProgramInfoDialog : public QDialog {
    Q_OBJECT

public:
    CProgramInfoDialog(const std::string& programName, const std::string& author, const std::string& comment,
                       QWidget* parent = nullptr);

    // The texts as accepted (CP932); before OK, the texts the dialog shows on opening.
    const std::string& ProgramName() const { return programName_; }
    const std::string& Author() const { return author_; }
    const std::string& Comment() const { return comment_; }

    // Gives the document the accepted texts, makes the program name its title and marks
    // it modified.
    static void ApplyTo(CTamar2Doc& document, const std::string& programName, const std::string& author,
                        const std::string& comment);

    // How the dialog tells the learner something; a message box unless replaced.
    std::function<void(const QString&)> showMessage;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A field's text: its original bytes when it was not edited, otherwise the typed text
    // in CP932; false (with a message, the focus on the field) for a character CP932
    // cannot hold.
    bool TakeText(const QString& label, QWidget* field, const QString& typed, const QString& shown,
                  const std::string& original, std::string& result);

    QLineEdit* nameEdit_;
    QLineEdit* authorEdit_;
    QPlainTextEdit* commentEdit_;
    std::string programName_;
    std::string author_;
    std::string comment_;
    QString shownName_;
    QString shownAuthor_;
    QString shownComment_;
};
