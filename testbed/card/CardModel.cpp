#include "testbed/card/CardModel.h"

#include "common/ByteOrder.h"
#include "driver/DriverContract.h"
#include "sys/Win32Values.h"
#include "testbed/card/BytesAndText.h"
#include "testbed/card/Pda.h"

namespace card {
namespace {

using driver::kHeaderSize;

// The enumerate reply: a head (the number of adapters), then the first
// string (the adapter's description) and the second (its device), each a
// zero-terminated string of 16-bit little-endian characters.
std::uint32_t BuildEnumReply(const Settings& s, std::uint8_t* out, std::uint32_t capacity) {
    std::uint32_t n = 0;
    auto put = [&](std::uint8_t byte) {
        if (n < capacity) {
            out[n] = byte;
        }
        ++n;
    };
    auto putText = [&](const char* text) {
        for (const char* c = text; *c != '\0'; ++c) {
            put(static_cast<std::uint8_t>(*c));
            put(0);
        }
    };
    auto putUnit0 = [&] {
        put(0);
        put(0);
    };
    put(1);  // head: one adapter
    put(0);
    putUnit0();
    putText(s.enumFirst);
    putUnit0();
    putText(s.enumPrefix);
    putText(s.adapterDevice);
    putUnit0();
    putUnit0();
    return n < capacity ? n : capacity;
}

}  // namespace

Reply CardModel::Request(Device device, std::uint32_t ioControlCode, std::uint8_t* buffer,
                         std::uint32_t inSize, std::uint32_t outSize, std::uint32_t capacity) {
    TraceEntry entry{};
    entry.device = device;
    entry.ioControlCode = ioControlCode;
    entry.inSize = inSize;
    entry.outSize = outSize;
    entry.hasHeader = ioControlCode != driver::IOCTL_ENUM_ADAPTERS && inSize >= kHeaderSize;
    if (entry.hasHeader) {
        entry.oid = byteorder::Load32Le(buffer + driver::kOidOffset);
        entry.length = byteorder::Load32Le(buffer + driver::kLengthOffset);
    }
    if (ioControlCode == driver::IOCTL_BIND_ADAPTER) {
        // The key name the request carries, with its zero.
        for (std::uint32_t i = kHeaderSize;
             i < inSize && entry.bindKeyLength < TraceEntry::kBindKeyShown; ++i) {
            entry.bindKey[entry.bindKeyLength++] = buffer[i];
            if (buffer[i] == 0) {
                break;
            }
        }
    }

    // What a request that no device of the card serves gets.
    Reply reply{false, sys::kErrorInvalidFunction, 0};
    if (capacity < outSize) {
        reply = Reply{false, sys::kErrorInvalidParameter, 0};
    } else if (device == Device::Vxd && ioControlCode == driver::IOCTL_BIND_ADAPTER) {
        reply = Bind(buffer, inSize);
    } else if (device == Device::W2kControl && ioControlCode == driver::IOCTL_ENUM_ADAPTERS) {
        reply = Enumerate(buffer, outSize);
    } else if ((device == Device::Vxd || device == Device::Nt || device == Device::W2kAdapter) &&
               (ioControlCode == driver::IOCTL_QUERY_OID ||
                ioControlCode == driver::IOCTL_SET_OID)) {
        // OID requests go through the channel: the VxD on Windows 9x, the
        // NT 4.0 device, the adapter's device on Windows 2000.
        reply = Oid(ioControlCode, buffer, inSize, outSize);
    }

    m_lastRequestDelayMs =
        m_settings.delays.Next(RequestDelays::KindOf(ioControlCode, entry.hasHeader, entry.oid),
                               m_settings.requestDelayMs);

    entry.ok = reply.ok;
    entry.error = reply.ok ? 0 : reply.error;
    entry.returned = reply.ok ? reply.returned : 0;
    m_trace.Add(entry);
    return reply;
}

Reply CardModel::Bind(std::uint8_t* buffer, std::uint32_t inSize) {
    // The data area carries the card's registry key name, or zeros.
    char name[8] = {};
    if (inSize >= kHeaderSize) {
        for (std::uint32_t i = 0; i + 1 < sizeof name && kHeaderSize + i < inSize; ++i) {
            name[i] = static_cast<char>(buffer[kHeaderSize + i]);
            if (name[i] == '\0') {
                break;
            }
        }
    }
    const bool names = name[0] != '\0' && TextEquals(name, m_settings.bindKey);
    const AnswerChange change = m_settings.answers.Next(RequestKind::Bind, 0);
    switch (names ? m_settings.bindMatch : m_settings.bindOther) {
        case BindAnswer::Bound:
            return ChangeCount(change, Reply{true, 0, driver::ADAPTER_BOUND});
        case BindAnswer::NotBound:
            return ChangeCount(change, Reply{true, 0, 0});
        case BindAnswer::Refuse:
            break;
    }
    return Refuse();
}

Reply CardModel::Enumerate(std::uint8_t* buffer, std::uint32_t outSize) {
    const AnswerChange change = m_settings.answers.Next(RequestKind::Enumerate, 0);
    if (m_settings.enumRefused) {
        return Refuse();
    }
    KeepBeyond(change, buffer, outSize);
    FillBytes(buffer, 0, outSize);
    Reply reply{true, 0, 0};
    if (m_settings.enumReplyLength != 0) {
        const std::uint32_t n =
            m_settings.enumReplyLength < outSize ? m_settings.enumReplyLength : outSize;
        CopyBytes(buffer, m_settings.enumReply, n);
        reply.returned = n;
    } else {
        reply.returned = BuildEnumReply(m_settings, buffer, outSize);
    }
    PutBack(change, buffer);
    return ChangeCount(change, reply);
}

Reply CardModel::Oid(std::uint32_t ioControlCode, std::uint8_t* buffer, std::uint32_t inSize,
                     std::uint32_t outSize) {
    if (inSize < kHeaderSize || outSize < kHeaderSize) {
        return Reply{false, sys::kErrorInvalidParameter, 0};
    }
    const std::uint32_t oid = byteorder::Load32Le(buffer + driver::kOidOffset);
    const std::uint32_t length = byteorder::Load32Le(buffer + driver::kLengthOffset);
    const driver::OidInfo* info = driver::FindOid(oid);
    const driver::OidKind kind =
        ioControlCode == driver::IOCTL_QUERY_OID ? driver::OidKind::Query : driver::OidKind::Set;
    if (info == nullptr || info->kind != kind) {
        return Reply{false, sys::kErrorNotSupported, 0};
    }
    const Fault* fault = m_settings.faults.Next(oid);
    const AnswerChange change = m_settings.answers.Next(RequestKind::Oid, oid);
    if (fault != nullptr && fault->action == FaultAction::Refuse) {
        return Reply{false, fault->error != 0 ? fault->error : m_settings.refuseError, 0};
    }

    std::uint8_t* data = buffer + kHeaderSize;
    const std::uint32_t dataCapacity = outSize - kHeaderSize;
    KeepBeyond(change, data, dataCapacity);
    Reply reply{};
    switch (oid) {
        case driver::OID_READ_FIRMWARE_VERSION:
            reply = m_runsDownloaded ? Answer(data, dataCapacity, m_settings.appliedFirmwareAnswer,
                                              m_settings.appliedFirmwareAnswerLength)
                                     : Answer(data, dataCapacity, m_settings.firmwareAnswer,
                                              m_settings.firmwareAnswerLength);
            break;
        case driver::OID_READ_DRIVER_VERSION:
            reply =
                Answer(data, dataCapacity, m_settings.driverAnswer, m_settings.driverAnswerLength);
            break;
        case driver::OID_GEN_VENDOR_DESCRIPTION:
            reply = VendorDescription(data, dataCapacity);
            break;
        case driver::OID_GET_PDA:
            reply = Pda(data, dataCapacity);
            break;
        case driver::OID_DOWNLOAD_INITIAL:
            reply = DownloadInitial();
            break;
        case driver::OID_DOWNLOAD_ADDRESS:
            reply = DownloadAddress(data, inSize - kHeaderSize);
            break;
        case driver::OID_DOWNLOAD_DATA:
            reply = DownloadData(data, inSize - kHeaderSize);
            break;
        case driver::OID_DOWNLOAD_CHECK:
            reply = DownloadCheck(data, dataCapacity);
            break;
        case driver::OID_DOWNLOAD_END:
            reply = DownloadEnd();
            break;
        case driver::OID_APPLY_FIRMWARE:
            reply = Apply();
            break;
        default:
            return Reply{false, sys::kErrorNotSupported, 0};
    }
    if (!reply.ok) {
        return reply;
    }
    // The answer covers the header and the declared length.
    reply.returned = kHeaderSize + length < outSize ? kHeaderSize + length : outSize;
    if (fault != nullptr && fault->action == FaultAction::Nonzero && dataCapacity > 0) {
        data[0] = 0x01;
    }
    if (m_settings.fullReply) {
        // Writes back every byte handed over, behind the block too.
        if (outSize > driver::kDriverRequestSize) {
            FillBytes(buffer + driver::kDriverRequestSize, kFullReplyFill,
                      outSize - driver::kDriverRequestSize);
        }
        reply.returned = outSize;
    }
    if (fault != nullptr && fault->action == FaultAction::Invalid) {
        reply.returned = driver::kQueryRefused;
    }
    PutBack(change, data);
    return ChangeCount(change, reply);
}

void CardModel::KeepBeyond(const AnswerChange& change, const std::uint8_t* area,
                           std::uint32_t areaSize) {
    m_keptSize = 0;
    if (!change.limitsBytes || change.written >= areaSize) {
        return;
    }
    const std::uint32_t beyond = areaSize - change.written;
    m_keptSize = beyond < kKeptCapacity ? beyond : kKeptCapacity;
    CopyBytes(m_kept, area + change.written, m_keptSize);
}

void CardModel::PutBack(const AnswerChange& change, std::uint8_t* area) const {
    if (m_keptSize != 0) {
        CopyBytes(area + change.written, m_kept, m_keptSize);
    }
}

Reply CardModel::ChangeCount(const AnswerChange& change, Reply reply) {
    if (reply.ok && change.replacesCount) {
        reply.returned = change.returned;
    }
    return reply;
}

Reply CardModel::Answer(std::uint8_t* data, std::uint32_t capacity, const std::uint8_t* answer,
                        std::uint32_t length) {
    const std::uint32_t n = length < capacity ? length : capacity;
    CopyBytes(data, answer, n);
    return Reply{true, 0, 0};
}

Reply CardModel::VendorDescription(std::uint8_t* data, std::uint32_t capacity) {
    const char* text = m_settings.vendorDescription;
    const std::uint32_t textLength = static_cast<std::uint32_t>(TextLength(text));
    if (m_settings.vendorTerminated || textLength == 0) {
        const std::uint32_t n = textLength < capacity ? textLength : capacity;
        CopyBytes(data, reinterpret_cast<const std::uint8_t*>(text), n);
        if (n < capacity) {
            data[n] = 0;
        }
        return Reply{true, 0, 0};
    }
    // The text over and over, to the end of the data area, without a zero.
    const std::uint32_t area = capacity < driver::kDataAreaSize
                                   ? capacity
                                   : static_cast<std::uint32_t>(driver::kDataAreaSize);
    for (std::uint32_t i = 0; i < area; ++i) {
        data[i] = static_cast<std::uint8_t>(text[i % textLength]);
    }
    return Reply{true, 0, 0};
}

Reply CardModel::Pda(std::uint8_t* data, std::uint32_t capacity) {
    if (capacity < kPdaBytes) {
        return Reply{false, sys::kErrorInsufficientBuffer, 0};
    }
    if (m_settings.pdaLength == 0) {
        BuildDefaultPda(data, m_settings.pdaSeed);
    } else {
        FillBytes(data, 0, kPdaBytes);
        CopyBytes(data, m_settings.pda, m_settings.pdaLength);
    }
    return Reply{true, 0, 0};
}

Reply CardModel::DownloadInitial() {
    m_stage = Stage::Ready;
    m_spoiled = false;
    return Reply{true, 0, 0};
}

Reply CardModel::DownloadAddress(const std::uint8_t* data, std::uint32_t dataSize) {
    constexpr std::uint32_t kAddressFields = 6;
    if (m_stage != Stage::Ready || dataSize < kAddressFields) {
        m_spoiled = true;
    } else {
        // Address and length in words, both big-endian.
        m_chunkAddress = byteorder::Load32Be(data);
        m_chunkBytes = 2u * byteorder::Load16Be(data + 4);
        if (m_chunkBytes == 0 || m_chunkBytes > driver::kDataAreaSize ||
            !m_flash.Covers(m_chunkAddress, m_chunkBytes)) {
            m_spoiled = true;
        }
    }
    m_stage = Stage::Addressed;
    return Reply{true, 0, 0};
}

Reply CardModel::DownloadData(const std::uint8_t* data, std::uint32_t dataSize) {
    if (m_stage != Stage::Addressed || dataSize < m_chunkBytes) {
        m_spoiled = true;
    }
    if (!m_spoiled) {
        m_flash.Write(m_chunkAddress, data, m_chunkBytes);
        ++m_nonVolatileChanges;
    }
    m_stage = Stage::Written;
    return Reply{true, 0, 0};
}

Reply CardModel::DownloadCheck(std::uint8_t* data, std::uint32_t capacity) {
    if (m_stage != Stage::Written) {
        m_spoiled = true;
    }
    if (capacity > 0) {
        data[0] = m_spoiled ? 0x01 : 0x00;
    }
    m_stage = Stage::Ready;
    return Reply{true, 0, 0};
}

Reply CardModel::DownloadEnd() {
    if (m_stage != Stage::Ready || m_spoiled) {
        m_stage = Stage::Idle;
        return Refuse();
    }
    m_stage = Stage::Ended;
    ++m_downloadsEnded;
    return Reply{true, 0, 0};
}

Reply CardModel::Apply() {
    // The card starts the firmware of the last download that ended.
    if (m_stage == Stage::Ended && !m_runsDownloaded) {
        m_runsDownloaded = true;
        ++m_nonVolatileChanges;
    }
    return Reply{true, 0, 0};
}

}  // namespace card
