/*
 * Holds the one definition of the shared flag, initially false.
 */
#include "device/downloadstate.h"

bool isDownloading = false;
