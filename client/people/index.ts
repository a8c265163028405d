export * from './staff';
export * from './locations';
