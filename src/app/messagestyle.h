// The styles of the program's message boxes, an icon and buttons each, under the numbers
// the program's design gives them. Only the windows (ui/messageboxnotifier.cpp) turn them
// into Qt's icons and buttons.
#pragma once

enum class MessageStyle : int {
    Error = 16,            // error icon, OK
    Question = 36,         // question icon, Yes and No
    QuestionNoFirst = 292, // the same with No as the default button (36 + 256)
    Warning = 48,          // warning icon, OK
    Information = 64,      // information icon, OK
};
