#pragma once
// The component's fixed texts: storage keys, account-method names, response and hand-back keys.
#include <string>

namespace profiles::Constants {

// Stored items.
inline const std::string userProfileuserDefaultKey = "profileUser";
inline const std::string userProfileuserSessionSecretKey = "profileUserSecret";
inline const std::string userProfileuserSessionTokenKey = "profileUserToken";
// The account record's signature and its time stamp live in the secure store, apart from
// the record in the defaults store.
inline const std::string userProfileuserSignatureKey = "profileUserSignature";
inline const std::string userProfileuserSignatureTimestampKey = "profileUserSignatureTimestamp";

// Posted and observed inside the component only.
inline const std::string signupCompleteNotification = "signupCompleteNotification";
inline const std::string pwResetNotification = "pwResetNotification";

// Account methods.
inline const std::string gigyaGetAccountInfo = "accounts.getAccountInfo";
inline const std::string gigyaAccountJWT = "accounts.getJWT";
inline const std::string gigyaAccountVerifyLogin = "accounts.verifyLogin";
inline const std::string gigyaAccountNotify = "accounts.notifyLogin";

// Keys of the account response.
inline const std::string UID = "UID";
inline const std::string UIDSignature = "UIDSignature";
inline const std::string signatureTimestamp = "signatureTimestamp";
inline const std::string profile = "profile";
inline const std::string email = "email";
inline const std::string data = "data";
inline const std::string displayName = "displayName";
inline const std::string accountType = "accountType";
inline const std::string voted = "voted";
inline const std::string velkprofile = "velkprofile";
inline const std::string firstName = "firstName";
inline const std::string lastName = "lastName";
inline const std::string birthDay = "birthDay";
inline const std::string birthMonth = "birthMonth";
inline const std::string birthYear = "yearOfBirth";
inline const std::string contactPhone = "contactPhone";
inline const std::string gender = "gender";
inline const std::string primaryLocation = "primaryLocation";
inline const std::string country = "country";
inline const std::string state = "state";
inline const std::string suburb = "suburb";
inline const std::string postcode = "postcode";
inline const std::string locationId = "id";
inline const std::string region = "velkRegion";
inline const std::string preferredName = "preferredName";

// Hand-back address and login notification request.
inline const std::string siteUID = "siteUID";
inline const std::string UIDSig = "UIDSig";
inline const std::string UIDTimestamp = "UIDTimestamp";
inline const std::string targetEnv = "targetEnv";
inline const std::string targetEnvValue = "mobile";
inline const std::string newUser = "newUser";
inline const std::string apiKey = "apiKey";
inline const std::string sessionExpiration = "sessionExpiration";
inline const std::string sessionExpirationValue = "-2";
inline const std::string fromScreenset = "from";
inline const std::string sessionInfo = "sessionInfo";
inline const std::string sessionSecret = "sessionSecret";
inline const std::string sessionToken = "sessionToken";

// Address markers.
inline const std::string velkprofilesIndicator = "velkprofiles";
inline const std::string emailVerificationLink = "emailVerificationLink";
inline const std::string resetPwlink = "resetPwlink";
// The identity service's accounts host (a setting, see ProfilesSettings).
std::string gigyaAccountDomain();
inline const std::string snowplowToken = "_sp";

} // namespace profiles::Constants

namespace profiles {

// Names on the default notification centre; each raw text equals the name.
inline const std::string VelkProfilesAccountUpdate = "VelkProfilesAccountUpdate";
inline const std::string VelkProfilesAccountLoggedOut = "VelkProfilesAccountLoggedOut";

} // namespace profiles
