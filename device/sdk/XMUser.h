#pragma once
// The channel SDK's user record: seven texts, in this order: user id, user name, token, channel id,
// product code, channel user id, channel label.

#include <string>

class XMUser {
 public:
  XMUser() = default;
  XMUser(std::string userId, std::string userName, std::string token, std::string channelId, std::string productCode,
         std::string channelUserId, std::string channelLabel)
      : userId_(std::move(userId)),
        userName_(std::move(userName)),
        token_(std::move(token)),
        channelId_(std::move(channelId)),
        productCode_(std::move(productCode)),
        channelUserId_(std::move(channelUserId)),
        channelLabel_(std::move(channelLabel)) {}

  // Each getter returns a new copy.
  std::string getUserId() const { return userId_; }
  std::string getUserName() const { return userName_; }
  std::string getToken() const { return token_; }
  std::string getChannelId() const { return channelId_; }
  std::string getProductCode() const { return productCode_; }
  std::string getChannelUserId() const { return channelUserId_; }
  std::string getChannelLabel() const { return channelLabel_; }

 private:
  std::string userId_, userName_, token_, channelId_, productCode_, channelUserId_, channelLabel_;
};
