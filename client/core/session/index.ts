export { AuthProvider } from './AuthProvider';
export { useAuth, AuthContext, type AuthContextValue, type AuthState } from './authContext';
export { AuthService, authService, parseUser, parseSession } from './authService';
export { deviceTokenStore, createDeviceTokenStore, DEVICE_TOKEN_KEY } from './deviceTokenStore';
export { deviceLabel, currentDeviceLabel } from './deviceLabel';
export { restoreSession, SIGNED_OUT_KEY } from './startup';
export type { SignedInUser, Session, LogoutOptions } from './types';
