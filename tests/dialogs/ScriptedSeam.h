#pragma once
// A dialog seam for tests: every nested dialog, message and question is answered from a
// script the test wrote beforehand, and recorded, so that nothing waits for a modal loop.

#include <QDialog>
#include <QtTest>

#include <deque>
#include <functional>

#include "ui/dialogs/DialogSeam.h"

class ScriptedSeam : public DialogSeam {
public:
    struct Message {
        QString text;
        QString caption;
        Icon icon;
    };

    // Answers the next dialog: works on it (fills fields, clicks buttons) and returns
    // QDialog::Accepted or QDialog::Rejected; a dialog whose handler calls accept() on it
    // is accepted only if the dialog really closed.
    using DialogAnswer = std::function<int(QDialog&)>;

    int Exec(QDialog& dialog) override {
        ++execCount;
        titles.append(dialog.windowTitle());
        if (dialogs.empty()) {
            qWarning("ScriptedSeam: no answer for the dialog '%s'", qPrintable(dialog.windowTitle()));
            unanswered = true;
            return QDialog::Rejected;
        }
        DialogAnswer answer = std::move(dialogs.front());
        dialogs.pop_front();
        dialog.setResult(-1);
        return answer(dialog);
    }
    void ShowMessage(QWidget*, const QString& text, const QString& caption, Icon icon) override {
        messages.append({text, caption, icon});
    }
    bool AskYesNo(QWidget*, const QString& text, const QString& caption, Icon icon) override {
        questions.append({text, caption, icon});
        if (answers.empty()) {
            qWarning("ScriptedSeam: no answer for the question '%s'", qPrintable(text));
            unanswered = true;
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // Answers that accept the dialog through its own accept(), so that its checks run:
    // Accepted when it closed, Rejected when it stayed open (the test then sees why in
    // messages).
    template <typename Dialog>
    static DialogAnswer Accepting(std::function<void(Dialog&)> fill) {
        return [fill](QDialog& dialog) {
            auto* typed = dynamic_cast<Dialog*>(&dialog);
            if (typed == nullptr) {
                qWarning("ScriptedSeam: the dialog '%s' is not of the expected class", qPrintable(dialog.windowTitle()));
                return int(QDialog::Rejected);
            }
            fill(*typed);
            typed->accept();
            return typed->result() == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
    }
    static DialogAnswer Cancelling() {
        return [](QDialog&) { return int(QDialog::Rejected); };
    }

    std::deque<DialogAnswer> dialogs;
    std::deque<bool> answers;
    QList<Message> messages;
    QList<Message> questions;
    QStringList titles;
    int execCount = 0;
    bool unanswered = false;
};
