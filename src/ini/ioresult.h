// The outcome of reading or writing a file: whether it worked, and why not.
#pragma once

#include <QString>

struct IoResult
{
    bool ok = true;
    QString reason; // empty when ok; otherwise a phrase such as "the disk is full"

    static IoResult success() { return {}; }
    static IoResult failure(QString why) { return {false, std::move(why)}; }
};
