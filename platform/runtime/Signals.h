#pragma once
// Signal handlers of the program: each handler only sets a flag that the main thread reads.

// Makes `handler` run for `signal`; calls it interrupts are restarted where the system can.
void CatchSignal(int signal, void (*handler)(int));
