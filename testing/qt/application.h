// The QApplication a Qt test program needs, made before its first test and
// ended after its last; included by each Qt test file, registered once.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace korvel::testing {

class QtApplication final : public ::testing::Environment {
 public:
  void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[13] = "korvel_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const qtApplication = ::testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace korvel::testing
