#pragma once
// The device's key-value preference store: small per-device flags and caches
// (the local user id, the name of the cached game data, sound switches,
// counters). A key
// that was never written, or that holds a value of another kind, reads as the
// default the caller gives. Main thread only.
//
// MemoryPreferenceStore keeps the values in memory (the fake of the tests);
// FilePreferenceStore also writes them to a file of the data folder.
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key, const std::string& defaultValue = {}) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue = false) const = 0;

    virtual void SetString(std::string_view key, const std::string& value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;

    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Writes what changed to the disk now (a save point, the quit). Changes
    // are kept in memory until then, or until the end of the frame.
    virtual void Save() {}
};

class MemoryPreferenceStore : public IPreferenceStore {
public:
    using Value = std::variant<std::string, int, float, bool>;
    using Values = std::map<std::string, Value, std::less<>>;

    bool HasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
    std::string GetString(std::string_view key, const std::string& defaultValue = {}) const override {
        return Get(key, defaultValue);
    }
    int GetInt(std::string_view key, int defaultValue = 0) const override { return Get(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue = 0) const override {
        return Get(key, defaultValue);
    }
    bool GetBool(std::string_view key, bool defaultValue = false) const override {
        return Get(key, defaultValue);
    }

    void SetString(std::string_view key, const std::string& value) override { Set(key, value); }
    void SetInt(std::string_view key, int value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, value); }
    void SetBool(std::string_view key, bool value) override { Set(key, value); }

    void DeleteKey(std::string_view key) override {
        if (auto it = values_.find(key); it != values_.end()) {
            values_.erase(it);
            OnChanged();
        }
    }
    void DeleteAll() override {
        values_.clear();
        OnChanged();
    }

    const Values& values() const { return values_; }
    // How many changes were made: a write that changes nothing counts too.
    int changeCount() const { return changes_; }

protected:
    // Runs after every change; the file store writes its file here.
    virtual void OnChanged() {}
    Values& mutableValues() { return values_; }

private:
    template <typename T>
    T Get(std::string_view key, const T& defaultValue) const {
        auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : defaultValue;
    }
    template <typename T>
    void Set(std::string_view key, const T& value) {
        values_.insert_or_assign(std::string(key), Value(value));
        ++changes_;
        OnChanged();
    }

    Values values_;
    int changes_ = 0;
};

// Keeps the values in "Preferences.json" of a folder (the application's data
// folder), read once at construction. Changes are written on Save, which the
// game calls at the end of every frame that changed something, at its save
// points and at the quit, and when the store ends: a frame of many changes
// writes the file once. Each write replaces the file whole (AtomicFile). A
// file that cannot be read as a JSON object is logged and the store starts
// empty; members of other kinds are skipped with a warning.
class FilePreferenceStore : public MemoryPreferenceStore {
public:
    static constexpr const char* kFileName = "Preferences.json";

    explicit FilePreferenceStore(std::string folder);
    ~FilePreferenceStore() override;
    const std::string& path() const { return path_; }
    // The values as the file holds them: one JSON object.
    std::string ToJsonText() const;

    // Writes the file when a change is not on the disk yet.
    void Save() override;
    // Whether a change waits for Save.
    bool unsaved() const { return unsaved_; }
    // How many times the file was written.
    int writeCount() const { return writes_; }

protected:
    void OnChanged() override { unsaved_ = true; }

private:
    void Load();
    std::string path_;
    bool unsaved_ = false;
    int writes_ = 0;
};

}  // namespace platform
