#pragma once

/// The process's resident size now, in KiB (VmRSS), or -1 when it cannot be
/// read: for the programs that print their memory figures as they run.
long ResidentKiB();
