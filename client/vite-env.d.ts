/// <reference types="vite/client" />

/** ERP server origin used inside the desktop shell, fixed at build time. */
declare const __MIRTEL_API_ORIGIN__: string;
