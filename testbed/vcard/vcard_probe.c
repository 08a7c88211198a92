/* Talks to the virtual card driver the way the program does and prints one
   line per step, for scripts to compare:
     vcard_probe [w2k]  control device, enumerate, the adapter device named
                        in the reply, then an 8200- and a 9124-byte query
     vcard_probe nt     the NT 4.0 device, then the same two queries
     vcard_probe enum   the control device and the enumerate request alone
     vcard_probe queries N
                        as w2k, then N firmware-version queries
     vcard_probe download PLAN
                        as w2k, then one of the downloads of kPlans: a good
                        one (initial, its chunks, the stamp, end, apply) or
                        one that breaks the protocol (initial, its chunk,
                        end)
     vcard_probe vxd KEY
                        the Windows 9x VxD, opened as the program opens it,
                        one bind request naming KEY ("-": an all-zero data
                        area), whether the data area came back as it went,
                        then the same two queries */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#define IOCTL_QUERY_OID 0x80000000u
#define IOCTL_SET_OID 0x80000004u
#define IOCTL_BIND_ADAPTER 0x80000020u
#define IOCTL_ENUM_ADAPTERS 0x80000024u
#define OID_READ_FIRMWARE_VERSION 0xFFFFFF6Du
#define OID_GET_PDA 0xFFFFFF68u
#define OID_DOWNLOAD_INITIAL 0xFFFFFF5Bu
#define OID_DOWNLOAD_ADDRESS 0xFFFFFF67u
#define OID_DOWNLOAD_DATA 0xFFFFFF66u
#define OID_DOWNLOAD_CHECK 0xFFFFFF65u
#define OID_DOWNLOAD_END 0xFFFFFF5Au
#define OID_APPLY_FIRMWARE 0xFFFFFF9Fu
#define SHORT_LENGTH 4 /* initial and end */
#define AREA_LENGTH 100
#define ENUM_REPLY_SIZE 256
#define TRANSFER_OVERHEAD 8100
#define LARGEST_TRANSFER (1024 + TRANSFER_OVERHEAD)
#define HEADER_SIZE 8
#define NAME_PREFIX_LENGTH 12
#define DATA_SHOWN 8
/* What the bind request's data area holds behind the key name, to see
   whether any byte came back over it. */
#define BIND_FILL 0x5A
#define BIND_AREA_SIZE (AREA_LENGTH + TRANSFER_OVERHEAD - HEADER_SIZE)

static unsigned char g_block[LARGEST_TRANSFER];

static HANDLE Open(const char* path) {
    HANDLE device = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING,
                                FILE_FLAG_OVERLAPPED, NULL);
    if (device == INVALID_HANDLE_VALUE) {
        printf("open %s fail error=%lu\n", path, GetLastError());
    } else {
        printf("open %s ok\n", path);
    }
    return device;
}

/* Sends one request and prints its outcome; answers whether it succeeded,
   and the returned count in *returned. */
static int Ioctl(HANDLE device, DWORD code, void* buffer, DWORD size, DWORD* returned) {
    *returned = 0xDEADBEEFu;
    printf("ioctl 0x%08lx", code);
    if (code != IOCTL_ENUM_ADAPTERS) {
        unsigned long oid;
        memcpy(&oid, buffer, sizeof oid);
        printf(" oid=0x%08lx", oid);
    }
    printf(" in=%lu out=%lu", size, size);
    if (!DeviceIoControl(device, code, buffer, size, buffer, size, returned, NULL)) {
        printf(" fail error=%lu\n", GetLastError());
        return 0;
    }
    printf(" ok returned=%lu", *returned);
    return 1;
}

static void PrintBytes(const char* label, const unsigned char* bytes, long count) {
    printf("%s", label);
    for (long i = 0; i < count; ++i) {
        printf(" %02x", bytes[i]);
    }
    printf("\n");
}

static void Query(HANDLE device, DWORD oid, DWORD length) {
    memset(g_block, 0, sizeof g_block);
    memcpy(g_block, &oid, sizeof oid);
    memcpy(g_block + 4, &length, sizeof length);
    DWORD returned;
    if (Ioctl(device, IOCTL_QUERY_OID, g_block, length + TRANSFER_OVERHEAD, &returned)) {
        PrintBytes(" data", g_block + HEADER_SIZE, DATA_SHOWN);
    }
}

/* One request of a download, as the program sends it: the header, and the
   data area as the caller left it. Prints "STEP ok" or "STEP fail
   error=N"; answers whether it succeeded. */
static int Step(HANDLE device, const char* step, DWORD code, DWORD oid, DWORD length) {
    memcpy(g_block, &oid, sizeof oid);
    memcpy(g_block + 4, &length, sizeof length);
    const DWORD size = length + TRANSFER_OVERHEAD;
    DWORD returned = 0;
    if (!DeviceIoControl(device, code, g_block, size, g_block, size, &returned, NULL)) {
        printf("%s fail error=%lu\n", step, GetLastError());
        return 0;
    }
    printf("%s ok\n", step);
    return 1;
}

static unsigned char* Area(void) {
    return g_block + HEADER_SIZE;
}

static void Address(HANDLE device, const char* step, DWORD address, unsigned words) {
    memset(Area(), 0, AREA_LENGTH);
    const unsigned char fields[6] = {(unsigned char)(address >> 24), (unsigned char)(address >> 16),
                                     (unsigned char)(address >> 8),  (unsigned char)address,
                                     (unsigned char)(words >> 8),    (unsigned char)words};
    memcpy(Area(), fields, sizeof fields);
    Step(device, step, IOCTL_SET_OID, OID_DOWNLOAD_ADDRESS, AREA_LENGTH);
}

/* Byte i of a chunk is first + i. */
static void Data(HANDLE device, const char* step, unsigned char first, unsigned words) {
    for (unsigned i = 0; i < 2 * words; ++i) {
        Area()[i] = (unsigned char)(first + i);
    }
    Step(device, step, IOCTL_SET_OID, OID_DOWNLOAD_DATA, AREA_LENGTH);
}

static void Check(HANDLE device, const char* step) {
    memset(Area(), 0, AREA_LENGTH);
    if (Step(device, step, IOCTL_QUERY_OID, OID_DOWNLOAD_CHECK, AREA_LENGTH)) {
        printf("%s answer %02x\n", step, Area()[0]);
    }
}

typedef struct Chunk {
    DWORD address;
    unsigned words;
    unsigned char first; /* the chunk's first byte; the others count up */
    int addressed;       /* 0: the data goes without an address request */
} Chunk;

#define PLAN_CHUNKS 2

/* A download. A good one ends with the stamp and the apply request. */
typedef struct Plan {
    const char* name;
    int good;
    size_t count;
    Chunk chunks[PLAN_CHUNKS];
} Plan;

static const Plan kPlans[] = {
    /* The first chunk spans two S-records and ends just above the stamp,
       the second fills the window's last 8 bytes. */
    {.name = "first",
     .good = 1,
     .count = 2,
     .chunks = {{.address = 0x003F1800u, .words = 12, .first = 0xA0, .addressed = 1},
                {.address = 0x003FFFF8u, .words = 4, .first = 0x50, .addressed = 1}}},
    /* The window's first 6 bytes, beside whatever the flash held. */
    {.name = "second",
     .good = 1,
     .count = 1,
     .chunks = {{.address = 0x003EE000u, .words = 3, .first = 0x70, .addressed = 1}}},
    /* Data without an address; a chunk below the window; one that runs
       past its end. */
    {.name = "data-first",
     .count = 1,
     .chunks = {{.address = 0x003F1800u, .words = 4, .first = 0x11, .addressed = 0}}},
    {.name = "below",
     .count = 1,
     .chunks = {{.address = 0x003EDFF8u, .words = 4, .first = 0x22, .addressed = 1}}},
    {.name = "past-end",
     .count = 1,
     .chunks = {{.address = 0x003FFFFCu, .words = 4, .first = 0x33, .addressed = 1}}},
};

/* Initial, the chunks, then for a good download the stamp; the end request
   always, to see whether the card takes it, and for a good download the
   apply request. Each step goes on whatever the last answered, unlike the
   program, so that the card's answers show. */
static void Download(HANDLE device, const Plan* plan) {
    Step(device, "initial", IOCTL_SET_OID, OID_DOWNLOAD_INITIAL, SHORT_LENGTH);
    for (size_t i = 0; i < plan->count; ++i) {
        const Chunk* chunk = &plan->chunks[i];
        if (chunk->addressed) {
            Address(device, "address", chunk->address, chunk->words);
        }
        Data(device, "data", chunk->first, chunk->words);
        Check(device, "check");
    }
    if (plan->good) {
        Address(device, "stamp address", 0x003F17FEu, 1);
        Area()[0] = 0xDE;
        Area()[1] = 0xC0;
        Step(device, "stamp data", IOCTL_SET_OID, OID_DOWNLOAD_DATA, AREA_LENGTH);
        Check(device, "stamp check");
    }
    Step(device, "end", IOCTL_SET_OID, OID_DOWNLOAD_END, SHORT_LENGTH);
    if (plan->good) {
        memset(Area(), 0, AREA_LENGTH);
        Step(device, "apply", IOCTL_SET_OID, OID_APPLY_FIRMWARE, AREA_LENGTH);
    }
}

static HANDLE OpenVxd(void) {
    const char* path = "\\\\.\\prt119x.vxd";
    HANDLE device = CreateFileA(path, 0, 0, NULL, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, NULL);
    if (device == INVALID_HANDLE_VALUE) {
        printf("open %s fail error=%lu\n", path, GetLastError());
    } else {
        printf("open %s ok error=%lu\n", path, GetLastError());
    }
    return device;
}

/* One bind request as the program sends it, the key name and its zero at
   the start of the data area. */
static void Bind(HANDLE device, const char* key) {
    memset(g_block, 0, sizeof g_block);
    const DWORD length = AREA_LENGTH;
    memcpy(g_block + 4, &length, sizeof length);
    memset(Area(), BIND_FILL, BIND_AREA_SIZE);
    const size_t keyLength = strcmp(key, "-") == 0 ? 0 : strlen(key);
    memset(Area(), 0, keyLength + 1);
    memcpy(Area(), key, keyLength);
    DWORD returned;
    if (!Ioctl(device, IOCTL_BIND_ADAPTER, g_block, length + TRANSFER_OVERHEAD, &returned)) {
        return;
    }
    int kept = Area()[keyLength] == 0 && memcmp(Area(), key, keyLength) == 0;
    for (size_t i = keyLength + 1; i < BIND_AREA_SIZE; ++i) {
        kept = kept && Area()[i] == BIND_FILL;
    }
    printf(kept ? " area kept\n" : " area changed\n");
}

/* The second string of the reply, narrowed; empty when there is none. */
static void AdapterName(const unsigned char* reply, char* name, size_t capacity) {
    size_t at = 4;
    size_t n = 0;
    name[0] = '\0';
    if (reply[at] == 0) {
        return;
    }
    while (at + 1 < ENUM_REPLY_SIZE && reply[at] != 0) {
        at += 2;
    }
    at += 2;
    while (at + 1 < ENUM_REPLY_SIZE && reply[at] != 0 && n + 1 < capacity) {
        name[n++] = (char)reply[at];
        at += 2;
    }
    name[n] = '\0';
}

/* Answers the adapter device's handle, or INVALID_HANDLE_VALUE. */
static HANDLE Enumerate(int openAdapter) {
    HANDLE control = Open("\\\\.\\prt11w2k");
    if (control == INVALID_HANDLE_VALUE) {
        return INVALID_HANDLE_VALUE;
    }
    unsigned char reply[ENUM_REPLY_SIZE] = {0};
    DWORD returned;
    if (!Ioctl(control, IOCTL_ENUM_ADAPTERS, reply, sizeof reply, &returned)) {
        return INVALID_HANDLE_VALUE;
    }
    printf("\n");
    PrintBytes("reply", reply, (long)(returned < sizeof reply ? returned : sizeof reply));
    char name[ENUM_REPLY_SIZE];
    AdapterName(reply, name, sizeof name);
    printf("name %s\n", name);
    if (!openAdapter || strlen(name) <= NAME_PREFIX_LENGTH) {
        return INVALID_HANDLE_VALUE;
    }
    char path[ENUM_REPLY_SIZE + 8];
    snprintf(path, sizeof path, "\\\\.\\%s", name + NAME_PREFIX_LENGTH);
    return Open(path);
}

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "w2k";
    HANDLE device = INVALID_HANDLE_VALUE;
    if (strcmp(mode, "w2k") == 0 && argc <= 2) {
        device = Enumerate(1);
    } else if (strcmp(mode, "nt") == 0 && argc <= 2) {
        device = Open("\\\\.\\prt11nt");
    } else if (strcmp(mode, "enum") == 0 && argc <= 2) {
        Enumerate(0);
        return 0;
    } else if (strcmp(mode, "queries") == 0 && argc == 3) {
        device = Enumerate(1);
        for (int i = atoi(argv[2]); i > 0 && device != INVALID_HANDLE_VALUE; --i) {
            Query(device, OID_READ_FIRMWARE_VERSION, 100);
        }
        return 0;
    } else if (strcmp(mode, "vxd") == 0 && argc == 3) {
        device = OpenVxd();
        if (device != INVALID_HANDLE_VALUE) {
            Bind(device, argv[2]);
        }
    } else if (strcmp(mode, "download") == 0 && argc == 3) {
        for (size_t i = 0; i < sizeof kPlans / sizeof kPlans[0]; ++i) {
            if (strcmp(argv[2], kPlans[i].name) == 0) {
                device = Enumerate(1);
                if (device != INVALID_HANDLE_VALUE) {
                    Download(device, &kPlans[i]);
                }
                return 0;
            }
        }
        fprintf(stderr, "vcard_probe: no download %s\n", argv[2]);
        return 2;
    } else {
        fprintf(stderr, "usage: vcard_probe [w2k|nt|enum|queries N|download PLAN|vxd KEY]\n");
        return 2;
    }
    if (device != INVALID_HANDLE_VALUE) {
        Query(device, OID_READ_FIRMWARE_VERSION, 100);
        Query(device, OID_GET_PDA, 1024);
    }
    return 0;
}
