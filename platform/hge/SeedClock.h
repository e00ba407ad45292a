// The clock random seeds are taken from, for the generators beside the
// engine's own (whose Random_Seed(0) reads it too).
#pragma once

// Seconds: the wall clock in a player's game; the headless or the test's
// clock when a test runs the engine, so a test draws the same numbers in
// every run.
double SeedClockSeconds();
