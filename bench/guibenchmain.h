#ifndef ORVIK_BENCH_GUIBENCHMAIN_H
#define ORVIK_BENCH_GUIBENCHMAIN_H

#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace Orvik::Bench {

// Runs a benchmark of the program's widgets inside the event loop of an application that paints
// off screen (unless QT_QPA_PLATFORM names another platform), with the program's resources and a
// fresh temporary home. The benchmark gets the command line's arguments after the program name
// and returns false when it could not run (having said why); the exit code is then 1, else 0.
int runGuiBenchmark(int argc, char** argv, const std::function<bool(const QStringList&)>& run);

// A message handler that drops every message: for a benchmark whose messages are not what it
// measures.
void silence(QtMsgType type, const QMessageLogContext& context, const QString& message);

// The middle value (the upper one of an even count); 0 for none.
double median(std::vector<double> values);

} // namespace Orvik::Bench

#endif
