#pragma once

#include <string>
#include <vector>

#include "model/Host.h"

// A host that records every message instead of showing it.
class RecordingHost : public Host {
public:
    struct Message {
        std::string text;
        std::string caption;
        MessageIcon icon;
    };

    void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) override {
        messages.push_back({std::string(text), std::string(caption), icon});
    }

    std::vector<Message> messages;
};
