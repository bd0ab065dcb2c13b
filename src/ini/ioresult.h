// The outcome of reading or writing a file: whether it worked, and why not.
#pragma once

#include <QString>

struct IoResult
{
    bool ok = true;
    QString reason; // empty when ok; otherwise a phrase such as "the disk is full"
    // Set only when the call refused before it tried, in the words its caller shows the user
    // as an error with no title (WriteToFile's "just exists!"); empty otherwise.
    QString refusal;

    static IoResult success() { return {}; }
    static IoResult failure(QString why) { return {false, std::move(why), {}}; }
    static IoResult refused(QString why, QString message) { return {false, std::move(why), std::move(message)}; }
};
