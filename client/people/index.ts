export * from './staff';
export * from './locations';
export * from './shifts';
export * from './timeclock';
export * from './record';
export * from './requests';
