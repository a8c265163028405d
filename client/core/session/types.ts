/** The signed-in user as the interface reads it from `/me` and from a session. */
export interface SignedInUser {
  id: string;
  displayName: string;
  email: string;
  isSystemAdmin: boolean;
  role: string | null;
}

/** A session handed out by a sign-in or a device login. */
export interface Session {
  token: string;
  user: SignedInUser;
  /** Present when the device is or stays remembered; may replace the old token. */
  deviceToken?: string;
}

export interface LogoutOptions {
  forgetDevice?: boolean;
}
