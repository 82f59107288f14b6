; Ein Programm, dessen Befehle je ihre Nummer in A setzen und zu einem
; gemeinsamen Verteiler springen (LD A,n / JR verteiler); der Verteiler
; liest zur Nummer einen Abstand aus einer Tabelle, addiert ihn zur Basis
; der Befehle und springt dorthin, mit der Rueckkehr auf den Stapel gelegt.
TASTE   EQU 07FAh
OUTHEX  EQU 07EEh
        ORG 3000h
start:  CALL TASTE
        CP 'Q'
        JR Z,doquit
        CP 'L'
        JR Z,doload
        CP 'S'
        JR Z,dosave
        CP 'V'
        JR NZ,start
        LD A,3
dispatch:
        LD E,A
        LD D,0
        LD HL,offsets
        ADD HL,DE
        LD E,(HL)
        LD HL,base
        ADD HL,DE
        LD DE,start
        PUSH DE
        JP (HL)
doquit: XOR A
        JR dispatch
doload: LD A,1
        JR dispatch
dosave: LD A,2
        JR dispatch

offsets:
        DEFB vquit-base, vload-base, vsave-base, vview-base
count:  DEFB 0

base:
vquit:  POP DE
        JP 0000h
vload:  LD HL,count
        INC (HL)
        LD A,(HL)
        JP OUTHEX
vsave:  LD A,(count)
        OR A
        RET Z
        DEC A
        LD (count),A
        RET
vview:  LD A,(count)
        CALL OUTHEX
        LD A,0Dh
        RST 10h
        RET
        END
