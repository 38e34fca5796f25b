#pragma once
// Stand-in of the video quality-of-service analytics library: an options object, a plugin made
// from it, a player adapter watching the media engine's queue player (through the adapter
// transformer, which gives the form the plugin takes), the stop event and the library's log
// level. It measures nothing and sends nothing; what the app asked of it is kept, in order, by
// the recorder installed at the time (QualityOfServiceRecorder), and nowhere when none is.
//
// Objects are made and used on one thread (the app's main thread); the recorder itself may be
// read from any thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::media {
class QueuePlayer;
}

namespace platform::qos {

// One call made on the library: which object ("options#1", "plugin#2", "log"), the operation
// and its argument as text ("" when it takes none, "nil" for a value cleared).
struct Call {
    std::string receiver;
    std::string operation;
    std::string argument;
    // "receiver.operation(argument)".
    std::string text() const;
    bool operator==(const Call&) const = default;
};

// The options of one plugin. Every field may be set at any time, and again; an absent value
// leaves the option without a value.
class Options {
public:
    Options();
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    void setAccountCode(std::optional<std::string> value);
    void setContentTitle(std::optional<std::string> value);
    void setContentIsLive(std::optional<bool> value);
    void setProgram(std::optional<std::string> value);
    void setContentSeason(std::optional<std::string> value);
    void setContentSubtitles(std::optional<std::string> value);
    void setAppName(std::optional<std::string> value);
    void setAppReleaseVersion(std::optional<std::string> value);
    void setContentType(std::optional<std::string> value);

    const std::optional<std::string>& accountCode() const { return accountCode_; }
    const std::optional<std::string>& contentTitle() const { return contentTitle_; }
    const std::optional<bool>& contentIsLive() const { return contentIsLive_; }
    const std::optional<std::string>& program() const { return program_; }
    const std::optional<std::string>& contentSeason() const { return contentSeason_; }
    const std::optional<std::string>& contentSubtitles() const { return contentSubtitles_; }
    const std::optional<std::string>& appName() const { return appName_; }
    const std::optional<std::string>& appReleaseVersion() const { return appReleaseVersion_; }
    const std::optional<std::string>& contentType() const { return contentType_; }

    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::optional<std::string> accountCode_;
    std::optional<std::string> contentTitle_;
    std::optional<bool> contentIsLive_;
    std::optional<std::string> program_;
    std::optional<std::string> contentSeason_;
    std::optional<std::string> contentSubtitles_;
    std::optional<std::string> appName_;
    std::optional<std::string> appReleaseVersion_;
    std::optional<std::string> contentType_;
};

// Watches one queue player (weakly: the adapter never keeps the player alive).
class PlayerAdapter {
public:
    explicit PlayerAdapter(const std::shared_ptr<media::QueuePlayer>& player);
    std::shared_ptr<media::QueuePlayer> player() const { return player_.lock(); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::weak_ptr<media::QueuePlayer> player_;
};

// The form of an adapter the plugin takes.
class PluginAdapter {
public:
    explicit PluginAdapter(std::shared_ptr<PlayerAdapter> adapter);
    const std::shared_ptr<PlayerAdapter>& playerAdapter() const { return adapter_; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::shared_ptr<PlayerAdapter> adapter_;
};

struct AdapterTransformer {
    static std::shared_ptr<PluginAdapter> transformAdapter(std::shared_ptr<PlayerAdapter> adapter);
};

class Plugin {
public:
    explicit Plugin(std::shared_ptr<Options> options);
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;

    // The options the plugin was made with; changing them changes what it reports from then on.
    const std::shared_ptr<Options>& options() const { return options_; }
    void setAdapter(std::shared_ptr<PluginAdapter> adapter);
    const std::shared_ptr<PluginAdapter>& adapter() const { return adapter_; }
    void removeAdapter();
    void fireStop();
    // How often the stop event was sent.
    int stopCount() const { return stopCount_; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::shared_ptr<Options> options_;
    std::shared_ptr<PluginAdapter> adapter_;
    int stopCount_ = 0;
};

// The library's process-wide log level (0 until set).
struct Log {
    static void setDebugLevel(int level);
    static int debugLevel();
};

// While it lives, every call on the library is kept here, in order; objects made meanwhile are
// numbered from 1 per kind ("options#1", "plugin#1"). One at a time; the previous one (if any)
// comes back when it goes.
class QualityOfServiceRecorder {
public:
    QualityOfServiceRecorder();
    ~QualityOfServiceRecorder();
    QualityOfServiceRecorder(const QualityOfServiceRecorder&) = delete;
    QualityOfServiceRecorder& operator=(const QualityOfServiceRecorder&) = delete;

    std::vector<Call> calls() const;
    std::vector<std::string> callTexts() const;
    void clear();

    // Used by the library's objects.
    static void record(Call call);
    static std::string nameFor(const std::string& kind);

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    std::vector<std::pair<std::string, int>> counters_;
    QualityOfServiceRecorder* previous_ = nullptr;
};

} // namespace platform::qos
