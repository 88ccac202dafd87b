#pragma once
// Code that uses AVX and returns without clearing the upper halves of the
// vector registers (Qt's start-up does) leaves every later SSE instruction on
// the thread paying a transition penalty: a training step, bound by exp, ran
// three times slower. This clears them where the processor has AVX and does
// nothing elsewhere; it changes no value.
void ClearUpperVectorState();
