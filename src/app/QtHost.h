#pragma once

#include "model/Host.h"

class QWidget;

// The host interface on Qt: message boxes owned by the main window.
class QtHost : public Host {
public:
    explicit QtHost(QWidget* owner) : owner_(owner) {}
    void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override;

private:
    QWidget* owner_;
};
