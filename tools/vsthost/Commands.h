// The host's commands. Each reports its facts through `report`, logs every
// callback through `log`, and throws HostError for a failure.
#pragma once

#include "CommandLine.h"

class CallbackLog;
class Report;

void runInfo(const HostOptions& options, Report& report, CallbackLog& log);
void runProcess(const HostOptions& options, Report& report, CallbackLog& log);
void runChunkGet(const HostOptions& options, Report& report, CallbackLog& log);
void runChunkSet(const HostOptions& options, Report& report, CallbackLog& log);
void runAnalyse(const HostOptions& options, Report& report, CallbackLog& log);
void runEditor(const HostOptions& options, Report& report, CallbackLog& log);
