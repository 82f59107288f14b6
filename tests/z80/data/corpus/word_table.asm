; Eine Sprungtabelle aus Worten, indiziert mit A*2 und ueber JP (HL)
; angesprungen; danach eine Tabelle von Meldungen, die ueber einen Index
; gefunden werden.
TASTE   EQU 07FAh
        ORG 2000h
        JP begin
        DEFB 0,9,'W',0Dh
begin:  CALL TASTE
        SUB '0'
        JR C,begin
        CP 5
        JR NC,begin
        CALL dispatch
        JR begin
dispatch:
        ADD A,A
        LD E,A
        LD D,0
        LD HL,jumps
        ADD HL,DE
        LD A,(HL)
        INC HL
        LD H,(HL)
        LD L,A
        JP (HL)
jumps:  DEFW act0,act1,act2,act3,act4
act0:   LD A,0
        JR say
act1:   LD A,1
        JR say
act2:   LD A,2
        JR say
act3:   LD A,3
        JR say
act4:   XOR A
        LD (1800h),A
        RET
say:    ADD A,A
        LD E,A
        LD D,0
        LD HL,texts
        ADD HL,DE
        LD E,(HL)
        INC HL
        LD D,(HL)
        EX DE,HL
print:  LD A,(HL)
        OR A
        RET Z
        RST 10h
        INC HL
        JR print
texts:  DEFW t0,t1,t2,t3
t0:     DEFM "NULL",0
t1:     DEFM "EINS",0
t2:     DEFM "ZWEI",0
t3:     DEFM "DREI",0
        END
