// The contract between the program and a sensor library (config.dat): the
// reading record and the seven functions, exported as C symbols named after
// their ordinals. Shared by the program's binding and every library we build.
#pragma once

#include <cstddef>
#include <cstdint>

// One reading as the library reports it. Layout is fixed: 464 bytes, little-endian.
struct sensorLibReading {
    uint8_t valid;          // non-zero when the record holds a reading
    uint8_t reserved1[7];
    double value;
    char unit[32];          // NUL-terminated UTF-8
    uint32_t hardwareClass;
    uint8_t reserved2[8];
    char itemName[256];     // NUL-terminated UTF-8
    uint32_t readingCode;
    uint8_t reserved3[8];
    char label[128];        // NUL-terminated UTF-8
    uint32_t sensorType;
    uint32_t spare;         // copied unchanged into sensorInfo::spare
};

static_assert(offsetof(sensorLibReading, valid) == 0, "record layout");
static_assert(offsetof(sensorLibReading, value) == 8, "record layout");
static_assert(offsetof(sensorLibReading, unit) == 16, "record layout");
static_assert(offsetof(sensorLibReading, hardwareClass) == 48, "record layout");
static_assert(offsetof(sensorLibReading, itemName) == 60, "record layout");
static_assert(offsetof(sensorLibReading, readingCode) == 316, "record layout");
static_assert(offsetof(sensorLibReading, label) == 328, "record layout");
static_assert(offsetof(sensorLibReading, sensorType) == 456, "record layout");
static_assert(offsetof(sensorLibReading, spare) == 460, "record layout");
static_assert(sizeof(sensorLibReading) == 464, "record layout");

// Function types, in the order the binding resolves them.
using sensorLibInitFn = int32_t (*)(int32_t);              // 590: 0 on success
using sensorLibExitFn = void (*)();                        // 906
using sensorLibGetCountFn = int32_t (*)();                 // 883: number of hardware items
using sensorLibUpdateFn = void (*)();                      // 726: take a fresh snapshot
using sensorLibSelectFn = void (*)(int32_t);               // 749: item for the following reads
using sensorLibGetNameFn = void (*)(int32_t, char *, int32_t);  // 618: item name into a buffer
using sensorLibReadFn = bool (*)(int32_t, int32_t, int32_t, sensorLibReading *);  // 106

// Exported symbol names.
#define SENSORLIB_INIT_SYMBOL "sensorlib_590"
#define SENSORLIB_EXIT_SYMBOL "sensorlib_906"
#define SENSORLIB_GETCOUNT_SYMBOL "sensorlib_883"
#define SENSORLIB_UPDATE_SYMBOL "sensorlib_726"
#define SENSORLIB_SELECT_SYMBOL "sensorlib_749"
#define SENSORLIB_GETNAME_SYMBOL "sensorlib_618"
#define SENSORLIB_READ_SYMBOL "sensorlib_106"

// Declarations a library implements.
extern "C" {
int32_t sensorlib_590(int32_t version);
void sensorlib_906();
int32_t sensorlib_883();
void sensorlib_726();
void sensorlib_749(int32_t item);
void sensorlib_618(int32_t item, char *buffer, int32_t size);
bool sensorlib_106(int32_t sensorType, int32_t item, int32_t index, sensorLibReading *record);
}
