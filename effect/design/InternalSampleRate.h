// The rate at which the running kernel filters and the bands are designed.
#pragma once

// Linear phase runs at twice, once, half or a quarter of the host rate (host
// rate bands split at 80000 and 170000 Hz, KEX doubling); minimum phase at the
// host rate, or twice it with KEX below 80000 Hz.
double internalSampleRate(double hostRate, int kexStep, int linPhaseStep);

// The oversampled edition: twice the host rate with KEX below 50000 Hz, else
// the host rate.
double dorraInternalSampleRate(double hostRate, int kexStep);
