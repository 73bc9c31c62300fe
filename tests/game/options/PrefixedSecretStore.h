#pragma once
// The real key store with every key given a prefix of this test process, so tests running side
// by side in one keyring session never see each other's "UserSwitchToken".
#include <memory>
#include <string>

#include "engine/services/SecretStore.h"

namespace optionstest {

class PrefixedSecretStore final : public engine::SecretStore {
public:
    PrefixedSecretStore(std::unique_ptr<engine::SecretStore> store, std::string prefix)
        : store_(std::move(store)), prefix_(std::move(prefix)) {}

    std::shared_ptr<engine::SecretResult> Store(std::string_view key, std::string_view secret) override {
        return store_->Store(prefix_ + std::string(key), secret);
    }
    std::shared_ptr<engine::SecretResult> Read(std::string_view key) override {
        return store_->Read(prefix_ + std::string(key));
    }
    std::shared_ptr<engine::SecretResult> Delete(std::string_view key) override {
        return store_->Delete(prefix_ + std::string(key));
    }
    void Poll() override { store_->Poll(); }

private:
    std::unique_ptr<engine::SecretStore> store_;
    std::string prefix_;
};

}  // namespace optionstest
