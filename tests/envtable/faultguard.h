// Undoes a fault put into the test machine (an immutable flag, a mounted tmpfs, a folder
// mode) when it goes out of scope, so that a failing check never leaves it behind.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class FaultGuard
{
public:
    FaultGuard() = default;
    explicit FaultGuard(std::function<void()> undo) : m_undo(std::move(undo)) {}
    FaultGuard(const FaultGuard &) = delete;
    FaultGuard &operator=(const FaultGuard &) = delete;
    FaultGuard(FaultGuard &&other) noexcept : m_undo(std::exchange(other.m_undo, {})) {}
    FaultGuard &operator=(FaultGuard &&other) noexcept;
    ~FaultGuard() { undo(); }

    // Removes the fault now; later calls and the destructor do nothing.
    void undo();

    // Runs a system tool; empty when it worked, else what it said.
    static QString runTool(const QString &program, const QStringList &arguments);

    // "chattr +i path", undone by "chattr -i path". Sets why and returns an idle guard on failure.
    static FaultGuard immutable(const QString &path, QString &why);
    // A tmpfs of the given size mounted at folder, unmounted (lazily if busy) on undo.
    static FaultGuard smallTmpfs(const QString &folder, const QString &size, QString &why);

private:
    std::function<void()> m_undo;
};
