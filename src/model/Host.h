#pragma once
// What core code asks of the platform: the GUI implements it with Qt, the command line
// prints to stderr and never blocks, tests record the calls. Texts are UTF-8.

#include <string_view>

enum class MessageIcon { None, Information, Warning, Stop, Question };

class Host {
public:
    virtual ~Host() = default;
    // A message box the learner dismisses.
    virtual void ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
};
