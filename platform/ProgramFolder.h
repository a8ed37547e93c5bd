#pragma once

#include <QString>

namespace quillon::platform {

// The folder of the running program, where the suite's programs, skins and data files lie.
// Tests that drive a program's rules in their own process point it at a private copy.
class ProgramFolder {
public:
    static QString path();
    static void override(const QString& folder);
};

// The short form of an existing path: here, its absolute form, since this system has no short
// names; the empty text when the path does not exist.
QString shortPathName(const QString& path);

} // namespace quillon::platform
