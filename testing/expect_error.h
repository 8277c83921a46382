// The check every error test shares: a statement raises the numbered error.
#pragma once

#include <gtest/gtest.h>

#include "platform/error.h"

// Runs a statement and expects it to raise the numbered error.
#define EXPECT_KORVEL_ERROR(statement, expectedNumber)                               \
  do {                                                                               \
    try {                                                                            \
      statement;                                                                     \
      ADD_FAILURE() << "expected error " << (expectedNumber) << " from " #statement; \
    } catch (const ::korvel::Error& e) {                                             \
      EXPECT_EQ(e.number(), (expectedNumber)) << e.description();                   \
    }                                                                                \
  } while (0)
