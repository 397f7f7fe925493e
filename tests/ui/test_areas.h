#pragma once

// Runs a Qt Test object's test functions by area, so that each area can be its own CTest
// entry: a time limit, a failure or a repeat then names one area, not the whole suite.
//
//   program --area NAME [--areas A,B,...] [Qt Test options]   runs the functions of area NAME
//   program [Qt Test arguments]                               as QTest::qExec
//
// Every test function of the object must be in exactly one area, every function an area names
// must exist, and --areas, where given, must name every area: otherwise nothing runs and the
// program fails, saying why.

#include <QObject>
#include <QString>
#include <QStringList>
#include <map>

namespace testsupport {

using TestAreas = std::map<QString, QStringList>;

int RunTestAreas(QObject& test, const TestAreas& areas, int argc, char* argv[]);

}  // namespace testsupport
