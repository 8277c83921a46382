// Shared pieces of the benchmarks: timing a subject against a limit measured
// in the same run, and the heap in use for memory figures.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <limits>

namespace korvel::bench {

// Hands the memory earlier benchmarks freed back to the system, so that one
// benchmark's leftovers do not decide where the next one's data lands.
inline void releaseFreedMemory() { malloc_trim(0); }

// Bytes the allocator has handed out and not taken back.
inline std::size_t heapInUse() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

template <class F>
double secondsOf(F&& f) {
  auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs limit and subject once per iteration, each with its own set-up left out
// of the clock, and reports the best subject time over the best limit time as
// the counter "vs_limit". limitSetup() runs before the limit, subjectSetup()
// before the subject.
template <class LimitSetup, class Limit, class SubjectSetup, class Subject>
void againstLimit(benchmark::State& state, LimitSetup limitSetup, Limit limit, SubjectSetup subjectSetup,
                  Subject subject) {
  double bestLimit = std::numeric_limits<double>::max();
  double bestSubject = std::numeric_limits<double>::max();
  for (auto _ : state) {
    state.PauseTiming();
    limitSetup();
    bestLimit = std::min(bestLimit, secondsOf(limit));
    subjectSetup();
    state.ResumeTiming();
    bestSubject = std::min(bestSubject, secondsOf(subject));
  }
  state.counters["vs_limit"] = bestSubject / bestLimit;
  state.counters["limit_ms"] = bestLimit * 1000;
  state.counters["subject_ms"] = bestSubject * 1000;
}

// The same with one set-up before each of the two.
template <class Setup, class Limit, class Subject>
void againstLimit(benchmark::State& state, Setup setup, Limit limit, Subject subject) {
  againstLimit(state, setup, limit, setup, subject);
}

}  // namespace korvel::bench
