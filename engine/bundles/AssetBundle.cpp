/*
 * Opens a zip held in memory, indexes the entries it accepts once, and unpacks an entry afresh
 * each time it is asked for. LoadFromFile feeds LoadFromMemory, whose constructor call builds the
 * index; the typed loaders then look a name up with Find, check its kind, unpack it with Read and
 * pass the bytes to a decoder. A null m_Archive is the one sign of a bundle that failed to open or
 * was unloaded. The archive reads straight from m_Bytes, so it must be discarded before those
 * bytes go.
 */
#include "engine/bundles/AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/bundles/AssetBundleManifest.h"
#include "engine/core/Ascii.h"
#include "engine/core/Log.h"
#include "engine/image/Png.h"

namespace Engine {
namespace {
zip_t* Zip(void* p) { return static_cast<zip_t*>(p); }
void Refuse(const std::string& bundle, const std::string& entry, const char* why) {
    Log::Warning("AssetBundle " + bundle + ": entry '" + entry + "' refused (" + why + ")");
}
}  // namespace

// A constructor cannot return a failure, so it leaves the archive null and this function turns
// that state into a null pointer.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string name, std::vector<uint8_t> bytes) {
    auto bundle = std::make_shared<AssetBundle>(Private{}, std::move(name), std::move(bytes));
    if (bundle->isUnloaded()) return nullptr;
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("AssetBundle: no bundle file " + file.string());
        return nullptr;
    }
    // An existing but empty file gets through here with no bytes and is refused by the
    // constructor.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadFromMemory(file.filename().string(), std::move(bytes));
}

AssetBundle::AssetBundle(Private, std::string name, std::vector<uint8_t> bytes)
    : m_Name(std::move(name)), m_Bytes(std::move(bytes)) {
    // libzip takes no bytes for an archive with no entries; for a bundle that is a failed download.
    if (m_Bytes.empty()) {
        Log::Error("AssetBundle " + m_Name + ": empty (no bytes)");
        return;
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves ownership of the buffer with the bundle: libzip neither copies nor frees it, so
    // m_Bytes must not change or move while the archive is open.
    zip_source_t* source = zip_source_buffer_create(m_Bytes.data(), m_Bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        Log::Error("AssetBundle " + m_Name + ": not a readable archive (" + zip_error_strerror(&error) + ")");
        // A successful open hands the source to the archive; after a failed one it is still ours
        // to free.
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        return;
    }
    zip_error_fini(&error);
    m_Archive = archive;

    zip_int64_t count = zip_get_num_entries(archive, 0);
    // The count is negative on an error, so its sign is tested before the cast to unsigned. Unload
    // then nulls the archive, which makes LoadFromMemory answer null.
    if (count < 0 || static_cast<uint64_t>(count) > MAX_ENTRIES) {
        Log::Error("AssetBundle " + m_Name + ": too many entries");
        Unload(true);
        return;
    }
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) continue;
        std::string entry = st.name;
        if (!entry.empty() && entry.back() == '/') continue;  // a folder
        if (entry.find('/') != std::string::npos || entry.find('\\') != std::string::npos) {
            Refuse(m_Name, entry, "inside a folder");
            continue;
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            Refuse(m_Name, entry, "encrypted");
            continue;
        }
        // An entry of unknown size is refused for the same reason. Read allocates e.size bytes up
        // front, so this check bounds that allocation; exactly 64 MiB still passes.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > MAX_ENTRY_BYTES) {
            Refuse(m_Name, entry, "too large");
            continue;
        }
        Entry e;
        // The last dot splits the name: "vn_qiv-12.wav" gives "vn_qiv-12" and ".wav", "a.b.ogg"
        // gives "a.b" and ".ogg". ".png" leaves no name, and "314." has the extension ".", which
        // is no known kind; both are refused.
        auto dot = entry.rfind('.');
        std::string ext = dot == std::string::npos ? std::string() : Ascii::ToLower(entry.substr(dot));
        e.name = dot == std::string::npos ? entry : entry.substr(0, dot);
        if (e.name.empty()) {
            Refuse(m_Name, entry, "no name");
            continue;
        }
        if (ext == ".ogg" || ext == ".wav") e.kind = Kind::Clip;
        else if (ext == ".png") e.kind = Kind::Sprite;
        else if (ext.empty()) e.kind = Kind::Data;
        else {
            Refuse(m_Name, entry, "unknown kind");
            continue;
        }
        e.lower = Ascii::ToLower(e.name);
        // The position in the archive, not in m_Entries: skipped entries make the two differ.
        e.index = i;
        e.size = st.size;
        // The key has no extension, so "314.ogg" and "314.png" collide although their kinds
        // differ. The first in archive order stays, which keeps every lookup unambiguous.
        if (Find(e.lower)) {
            Refuse(m_Name, entry, "duplicate name");
            continue;
        }
        m_Entries.push_back(std::move(e));
    }
}

AssetBundle::~AssetBundle() { Unload(true); }

// Works at any time and more than once. The argument is ignored. The archive is discarded first
// because it still points into m_Bytes, and clearing m_Entries makes later lookups miss.
void AssetBundle::Unload(bool) {
    if (m_Archive) zip_discard(Zip(m_Archive));
    m_Archive = nullptr;
    m_Entries.clear();
    m_Bytes.clear();
    m_Bytes.shrink_to_fit();
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (auto& e : m_Entries) names.push_back(e.name);
    return names;
}

std::vector<std::string> AssetBundle::GetAudioClipNames() const {
    std::vector<std::string> names;
    for (auto& e : m_Entries)
        if (e.kind == Kind::Clip) names.push_back(e.name);
    return names;
}

// A linear search on the lowercased name. The pointer leads into m_Entries, so it holds only until
// that vector grows or Unload clears it.
const AssetBundle::Entry* AssetBundle::Find(std::string_view asset) const {
    auto key = Ascii::ToLower(asset);
    for (auto& e : m_Entries)
        if (e.lower == key) return &e;
    return nullptr;
}

bool AssetBundle::Contains(std::string_view asset) const { return Find(asset) != nullptr; }

// Unpacks one entry whole, or answers nullopt when its length or checksum is off, so callers never
// see partial data.
std::optional<std::vector<uint8_t>> AssetBundle::Read(const Entry& entry) const {
    if (!m_Archive) return std::nullopt;
    zip_file_t* file = zip_fopen_index(Zip(m_Archive), entry.index, 0);
    if (!file) {
        Log::Error("AssetBundle " + m_Name + ": cannot open '" + entry.name + "'");
        return std::nullopt;
    }
    std::vector<uint8_t> out(static_cast<size_t>(entry.size));
    // An empty entry skips this read, since its vector may have no storage; the read for the tail
    // still runs.
    zip_int64_t got = out.empty() ? 0 : zip_fread(file, out.data(), out.size());
    uint8_t extra = 0;
    // One more read must find the end: it also checks the entry's CRC.
    zip_int64_t tail = zip_fread(file, &extra, 1);
    zip_fclose(file);
    // A tail of 1 means the entry is longer than its record says, and a negative one means a read
    // or checksum error. Only 0 is a proper end.
    if (got != static_cast<zip_int64_t>(out.size()) || tail != 0) {
        Log::Error("AssetBundle " + m_Name + ": '" + entry.name + "' is damaged");
        return std::nullopt;
    }
    return out;
}

// Walks the archive itself rather than m_Entries, so entries refused for a folder, an unknown
// extension or a duplicate name are checked too. Damage in one of those fails the bundle although
// no loader could reach it.
bool AssetBundle::VerifyEntries() const {
    if (!m_Archive) return false;
    zip_t* archive = Zip(m_Archive);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<uint8_t> buffer(64 * 1024);
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(std::max<zip_int64_t>(count, 0)); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            Log::Error("AssetBundle " + m_Name + ": entry " + std::to_string(i) + " has no readable record");
            return false;
        }
        const std::string entry = (st.valid & ZIP_STAT_NAME) ? st.name : std::to_string(i);
        if (!entry.empty() && entry.back() == '/') continue;
        // Passed over without failing: the constructor refuses these as well, so no loader reads
        // them.
        if (st.size > MAX_ENTRY_BYTES || ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE))
            continue;
        zip_file_t* file = zip_fopen_index(archive, i, 0);
        zip_uint64_t total = 0;
        // Starting at -1 makes an entry that cannot be opened count as damaged. Otherwise the loop
        // unpacks 64 KiB at a time and leaves 0 at a proper end or a negative value on an error.
        zip_int64_t got = file ? 0 : -1;
        while (file && (got = zip_fread(file, buffer.data(), buffer.size())) > 0) total += static_cast<zip_uint64_t>(got);
        if (file) zip_fclose(file);
        if (got < 0 || total != st.size) {
            Log::Error("AssetBundle " + m_Name + ": '" + entry + "' is damaged");
            return false;
        }
    }
    return true;
}

std::optional<std::vector<uint8_t>> AssetBundle::LoadBytes(std::string_view asset) const {
    const Entry* e = Find(asset);
    if (!e) return std::nullopt;
    return Read(*e);
}

// A missing name and an asset of another kind both answer null without a log line; damage is
// logged by Read and a failed decode here.
std::shared_ptr<AudioClip> AssetBundle::LoadAudioClip(std::string_view asset) const {
    const Entry* e = Find(asset);
    if (!e || e->kind != Kind::Clip) return nullptr;
    auto bytes = Read(*e);
    if (!bytes) return nullptr;
    auto clip = AudioClip::Decode(e->name, *bytes);
    if (!clip) Log::Error("AssetBundle " + m_Name + ": clip '" + e->name + "' does not decode");
    return clip;
}

std::shared_ptr<Sprite> AssetBundle::LoadSprite(std::string_view asset) const {
    const Entry* e = Find(asset);
    if (!e || e->kind != Kind::Sprite) return nullptr;
    auto bytes = Read(*e);
    if (!bytes) return nullptr;
    auto image = DecodePng(*bytes);
    if (!image) {
        Log::Error("AssetBundle " + m_Name + ": sprite '" + e->name + "' does not decode");
        return nullptr;
    }
    return Sprite::Create(Texture2D::Create(std::move(*image)));
}

// Goes back through the names, which are unique ignoring case, so each lookup finds its own entry.
std::vector<std::shared_ptr<AudioClip>> AssetBundle::LoadAllAudioClips() const {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (auto& name : GetAudioClipNames())
        if (auto clip = LoadAudioClip(name)) clips.push_back(std::move(clip));
    return clips;
}

std::shared_ptr<AssetBundleManifest> AssetBundle::LoadManifest(std::string_view asset) const {
    const Entry* e = Find(asset);
    if (!e || e->kind != Kind::Data) return nullptr;
    auto bytes = Read(*e);
    if (!bytes) return nullptr;
    // The view borrows the unpacked bytes, which live until Parse returns.
    return AssetBundleManifest::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace Engine
