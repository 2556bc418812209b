#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// "言語選択": which language the source file is written in. Hands back the language's
// code (the item data of the chosen entry, not its position).
class CLanguageDialog : public QDialog {
    Q_OBJECT

public:
    explicit CLanguageDialog(QWidget* parent = nullptr);

    int Language() const { return language_; }
    QListWidget& List() const { return *list_; }
    QPushButton& OkButton() const { return *ok_; }

    void accept() override;

private:
    QListWidget* list_;
    QPushButton* ok_;
    int language_ = 0;
};
