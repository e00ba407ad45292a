// The process-wide rand/srand the game uses, with the 15-bit range its
// arithmetic expects (0 .. 32767) on every platform. Separate from the
// engine's Random_* generator.
#pragma once

const int kStdRandMax = 32767;

// Seeds the generator; without a call it starts as if seeded with 1.
void StdSrand(unsigned seed);
// Next value in 0 .. kStdRandMax.
int StdRand();
