#include "platform/core/component_error.h"

#include <gtest/gtest.h>

#include "platform/core/runtime_errors.h"

namespace velmora::core {
namespace {

TEST(ComponentError, InterfaceErrorsCarryTheBaseAndMaskBackToTheirCode) {
  EXPECT_EQ(kInterfaceErrorBase, static_cast<std::int32_t>(0x80040000u));
  struct Case {
    std::int32_t code;
  } cases[] = {{5}, {7168}, {7172}, {8192}, {8213}, {16385}};
  for (const Case& c : cases) {
    const std::int32_t number = interfaceError(c.code);
    EXPECT_LT(number, 0) << c.code;
    EXPECT_EQ(interfaceErrorCode(number), c.code) << c.code;
  }
  // The engine's status 0x80042000 + index masks into the 8192 band.
  EXPECT_EQ(interfaceErrorCode(static_cast<std::int32_t>(0x80042000u + 3)), 8195);
  // Plain numbers pass the mask unchanged.
  EXPECT_EQ(interfaceErrorCode(13), 13);
  EXPECT_EQ(interfaceErrorCode(457), 457);
}

TEST(ComponentError, KeepsEveryPartAndDescribesItself) {
  const ComponentError error(interfaceError(8196), "RegularTimeSeries", "Starting property not set", "Serith.chm", 517);
  EXPECT_EQ(error.number(), interfaceError(8196));
  EXPECT_EQ(error.code(), 8196);
  EXPECT_EQ(error.source(), "RegularTimeSeries");
  EXPECT_EQ(error.description(), "Starting property not set");
  EXPECT_EQ(error.helpFile(), "Serith.chm");
  EXPECT_EQ(error.helpContext(), 517);
  EXPECT_STREQ(error.what(), "Starting property not set");

  const ComponentError bare(interfaceError(8198), "DSSDatabase", "");
  EXPECT_EQ(bare.description(), "");
  EXPECT_STREQ(bare.what(), ("Error " + std::to_string(interfaceError(8198))).c_str());
}

TEST(RuntimeErrors, HavePlainNumbersOutsideTheEngineBand) {
  struct Case {
    RuntimeError error;
    std::int32_t number;
    const char* description;
  } cases[] = {
      {RuntimeError::InvalidProcedureCall, 5, "Invalid procedure call or argument"},
      {RuntimeError::Overflow, 6, "Overflow"},
      {RuntimeError::SubscriptOutOfRange, 9, "Subscript out of range"},
      {RuntimeError::DivisionByZero, 11, "Division by zero"},
      {RuntimeError::TypeMismatch, 13, "Type mismatch"},
      {RuntimeError::FileNotFound, 53, "File not found"},
      {RuntimeError::PathFileAccessError, 75, "Path/File access error"},
      {RuntimeError::InvalidUseOfNull, 94, "Invalid use of Null"},
      {RuntimeError::DuplicateKey, 457, "This key is already associated with an element of this collection"},
  };
  for (const Case& c : cases) {
    const ComponentError error = runtimeError(c.error, "Velmora");
    EXPECT_EQ(error.number(), c.number);
    EXPECT_EQ(error.description(), c.description);
    EXPECT_EQ(error.source(), "Velmora");
    EXPECT_FALSE(interfaceErrorCode(error.number()) >= 8192 && interfaceErrorCode(error.number()) <= 8448);
  }
  EXPECT_THROW(raiseRuntimeError(RuntimeError::TypeMismatch), ComponentError);
}

}  // namespace
}  // namespace velmora::core
