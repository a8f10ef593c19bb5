// Set while a download runs; the main loop stands still meanwhile.
#pragma once

extern bool isDownloading;
