// Compares every field of a shot, so a value that landed in the wrong field
// (two Singles or two Longs swapped) is caught.
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "shots/shot.h"

namespace vemi::testing {

inline void ExpectShotFields(const Shot& got, const Shot& want, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(got.State, want.State);
    EXPECT_EQ(got.Size, want.Size);
    EXPECT_EQ(got.Behaviour, want.Behaviour);
    EXPECT_EQ(got.X, want.X);
    EXPECT_EQ(got.Y, want.Y);
    EXPECT_EQ(got.Speed, want.Speed);
    EXPECT_EQ(got.Heading, want.Heading);
    EXPECT_EQ(got.TargetHeading, want.TargetHeading);
    EXPECT_EQ(got.TurnStep, want.TurnStep);
    EXPECT_EQ(got.Damage, want.Damage);
    EXPECT_EQ(got.Life, want.Life);
    EXPECT_EQ(got.BlockHalf, want.BlockHalf);
    EXPECT_EQ(got.MaxSpeed, want.MaxSpeed);
    EXPECT_EQ(got.Accel, want.Accel);
    EXPECT_EQ(got.Facing, want.Facing);
    EXPECT_EQ(got.DrawMode, want.DrawMode);
    EXPECT_EQ(got.Frame, want.Frame);
    EXPECT_EQ(got.LastFrame, want.LastFrame);
    EXPECT_EQ(got.FrameTick, want.FrameTick);
    EXPECT_EQ(got.FrameDelay, want.FrameDelay);
    EXPECT_EQ(got.HitHalf, want.HitHalf);
    EXPECT_EQ(got.Kind, want.Kind);
}

}  // namespace vemi::testing
